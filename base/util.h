#pragma once

#include <QDateTime>
#include <QEasingCurve>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QString>

class QJsonObject;
class QNetworkRequest;

/// Small stateless helpers that the editor, the player and the web client share.
namespace ztcb::util {

// Geometry

/// Rounds halves away from zero.
int rounding(double x);
/// The smallest rectangle around all of them; a null rectangle for an empty list.
QRectF boundingRect(const QList<QRectF>& rects);
QRectF boundingRect(const QList<QPointF>& points);

// Time texts

/// Reads `__DATE__ " " __TIME__` as local time; invalid for any other text.
QDateTime macroStringToDateTime(const QString& text);
/// "mm:ss.t", with tenths; a negative time shows as zero.
QString clockDisplayString(qint64 ms);
/// The inverse of clockDisplayString(); 0 for a text of another shape.
qint64 clockMilliseconds(const QString& text);
/// "mm:ss.zzz"; empty for a negative time.
QString millisecondsToString(qint64 ms);
/// Reads "m:s" or "m:s.z", where z counts milliseconds; -1 for an empty text and 0 for one without seconds.
qint64 stringToMilliseconds(const QString& text);

// File types

/// Space-separated wildcard patterns for file dialogs.
QString imageSuffixJoinString();
QString audioSuffixJoinString();
QString videoSuffixJoinString();
/// Whether the suffix occurs anywhere in the patterns, in any letter case. An empty suffix always does.
/// A file dialog's filter that names its kind, as "Pictures (*.gif *.jpg)": `name` as the translation words it.
QString namedFilter(const QString& name, const QString& patterns);
bool isImageSuffix(const QString& suffix);
bool isAudioSuffix(const QString& suffix);
bool isVideoSuffix(const QString& suffix);

// Long numbers in JSON

/// The digits of the value that follows `key` in JSON text; empty when the key is absent or its value has none.
QString getKeyNumberValue(const QString& text, const QString& key);
/// The digits of a member, exact for 64-bit ids; empty when it is absent or has none.
QString getJsonLongNumber(const QJsonObject& object, const QString& key);

// Addresses and requests

/// Collapses doubled slashes between the scheme and the query.
QString formatUrl(const QString& url);
/// The text after the last slash.
QString fileNameFromUrl(const QString& url);
/// `path` if it is an http or https address, else `base` and `path` with a slash between them if neither has one.
QString spliceFullUrl(const QString& base, const QString& path);
/// Sets one header. Line breaks and zero characters are left out, so that outside text cannot add headers of its own.
void setRawHeader(QNetworkRequest& request, const QString& name, const QString& value);
/// Sets address and headers. An https request is held to TLS 1.2 with a verified peer.
void setupRequest(QNetworkRequest& request, const QString& url, const QString& contentType);
void setupRequest(QNetworkRequest& request, const QString& url, const QMap<QString, QString>& headers,
                  const QString& contentType);

// Stored styles

/// The curve for a stored easing type: 1 in, 2 out, 3 in and out, anything else linear.
QEasingCurve generateEasingCurve(int type, bool twoSided);
/// The pen for a stored pen style: 0 solid, 1 dashed, 2 dotted, anything else none.
Qt::PenStyle toQtPenStyle(int style);
/// The style-sheet border style for a stored pen style.
QString toQtPenStyleName(int style);

// Texts

/// 32 random lower-case hexadecimal digits.
QString generateUuidString();
/// The folder's "qss" files joined in name order, without those meant for Windows ("_win").
QString getStyleSheet(const QString& dirPath);
/// Makes the text fit for a single-quoted JavaScript literal. Line breaks are removed, not escaped.
QString& formatJavaScriptString(QString& text);

} // namespace ztcb::util
