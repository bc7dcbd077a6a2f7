/*
 * Holds independent functions that turn stored or received values into Qt types and texts, and
 * back. The time writers share one formatter, and both readers of long numbers share one digit
 * scanner, which keeps ids as text. Both ways to set up a request end in the same function, which
 * passes the address through formatUrl() and each extra header through setRawHeader(). Nothing is
 * kept between calls, and unusable input mostly gives an empty, zero or default result instead of
 * an error.
 */
#include "base/util.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QLocale>
#include <QNetworkRequest>
#include <QPolygonF>
#include <QSslConfiguration>
#include <QUuid>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace ztcb::util {

namespace {

constexpr qint64 kMsPerTenth = 100;
constexpr qint64 kMsPerSecond = 1000;
constexpr qint64 kMsPerMinute = 60 * kMsPerSecond;

// Both enums have int beneath, so casting any stored number is defined; one that isn't listed
// simply matches no case.
enum class StoredEasing { In = 1, Out = 2, InOut = 3 };
enum class StoredPenStyle { Solid = 0, Dashed = 1, Dotted = 2 };

// Expects a time that isn't negative and a fraction already cut to its digits: 62345 ms with
// fraction 3 and one digit gives "01:02.3". Widths are minimums and minutes don't wrap, so one
// hour shows as "60:00.0".
QString timeText(qint64 ms, qint64 fraction, int fractionDigits)
{
    const QChar zero = u'0';
    return QStringLiteral("%1:%2.%3")
        .arg(ms / kMsPerMinute, 2, 10, zero)
        .arg(ms % kMsPerMinute / kMsPerSecond, 2, 10, zero)
        .arg(fraction, fractionDigits, 10, zero);
}

/// The first run of digits from `start` on, unless the JSON value ends before it.
QString digitsOfValue(const QString& text, int start)
{
    // Only the digits that JSON writes a number with; QChar::isDigit() takes those of every script.
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    // A comma or closing brace ends the search, so the null in {"id":null,"n":7} gives an empty
    // text and not the 7 of the next member. The cut start keeps the iterator inside a text that
    // ends right after the key.
    const auto first = std::find_if(text.begin() + std::min(start, text.size()), text.end(),
                                    [&isDigit](QChar c) { return isDigit(c) || c == u',' || c == u'}'; });
    return QString(first, static_cast<int>(std::find_if_not(first, text.end(), isDigit) - first));
}

} // namespace

int rounding(double x)
{
    // The cast drops the fraction towards zero, hence the half added on the number's own side: 2.5
    // becomes 3 and -2.5 becomes -3. The result must fit an int.
    return static_cast<int>(x > 0 ? x + 0.5 : x - 0.5);
}

QRectF boundingRect(const QList<QRectF>& rects)
{
    // Collecting corners lets a rectangle without width and height still count by its position,
    // which QRectF::united() would ignore.
    QPolygonF corners;
    corners.reserve(2 * rects.size());
    for (const QRectF& rect : rects)
        corners << rect.topLeft() << rect.bottomRight();
    return corners.boundingRect();
}

QRectF boundingRect(const QList<QPointF>& points)
{
    return QPolygonF(points.toVector()).boundingRect();
}

QDateTime macroStringToDateTime(const QString& text)
{
    // The compiler pads a one-digit day with a space.
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    if (parts.size() < 4)
        return {};

    // The C locale is needed because the compiler writes English month names whatever the system's
    // language.
    const QDate date = QLocale::c().toDate(parts.mid(0, 3).join(u' '), QStringLiteral("MMM d yyyy"));
    return QDateTime(date, QTime::fromString(parts[3], QStringLiteral("hh:mm:ss")));
}

QString clockDisplayString(qint64 ms)
{
    ms = std::max<qint64>(ms, 0);
    // Tenths are cut, not rounded, so 62399 ms shows "01:02.3" and the clock never runs ahead of
    // the time.
    return timeText(ms, ms % kMsPerSecond / kMsPerTenth, 1);
}

qint64 clockMilliseconds(const QString& text)
{
    const QStringList parts = text.split(u':');
    if (parts.size() != 2)
        return 0;
    const QStringList seconds = parts[1].split(u'.');
    if (seconds.size() != 2)
        return 0;
    // "01:02.3" gives 60000 + 2000 + 300 = 62300.
    return parts[0].toInt() * kMsPerMinute + seconds[0].toInt() * kMsPerSecond + seconds[1].toInt() * kMsPerTenth;
}

QString millisecondsToString(qint64 ms)
{
    return ms < 0 ? QString() : timeText(ms, ms % kMsPerSecond, 3);
}

qint64 stringToMilliseconds(const QString& text)
{
    if (text.isEmpty())
        return -1;
    const QStringList parts = text.split(u':', Qt::SkipEmptyParts);
    if (parts.size() < 2)
        return 0;
    const QStringList seconds = parts[1].split(u'.', Qt::SkipEmptyParts);
    // The last part is a plain count of milliseconds, not a decimal fraction: "1:2.5" gives 62005.
    // value() yields an empty text, and so 0, where the part is missing.
    return parts[0].toInt() * kMsPerMinute + seconds.value(0).toInt() * kMsPerSecond + seconds.value(1).toInt();
}

// These patterns serve both file dialogs and the suffix checks below, so a new type is added here
// once, in lower case, as the checks lower only the suffix.
QString imageSuffixJoinString()
{
    return QStringLiteral("*.gif *.jpg *.jpeg *.png *.bmp *.svg");
}

QString audioSuffixJoinString()
{
    return QStringLiteral("*.mp3 *.wma *.wav *.mid *.m4a");
}

QString videoSuffixJoinString()
{
    return QStringLiteral("*.avi *.flv *.mkv *.mov *.mp4 *.mpg *.rmvb *.wmv");
}

QString namedFilter(const QString& name, const QString& patterns)
{
    // Passing both to one arg() call keeps a "%2" inside the name from being replaced by the
    // patterns.
    return QStringLiteral("%1 (%2)").arg(name, patterns);
}

bool isImageSuffix(const QString& suffix)
{
    return imageSuffixJoinString().contains(suffix.toLower());
}

bool isAudioSuffix(const QString& suffix)
{
    return audioSuffixJoinString().contains(suffix.toLower());
}

bool isVideoSuffix(const QString& suffix)
{
    return videoSuffixJoinString().contains(suffix.toLower());
}

QString getKeyNumberValue(const QString& text, const QString& key)
{
    const int position = text.indexOf(key);
    // The first place where the key occurs counts. The extra 1 steps over the character after it,
    // a quote or a colon.
    return position < 0 ? QString() : digitsOfValue(text, position + key.size() + 1);
}

QString getJsonLongNumber(const QJsonObject& object, const QString& key)
{
    // A parsed integer keeps all 64 bits in the variant, whereas toDouble() and Qt's JSON writer round it.
    const QVariant value = object.value(key).toVariant();
    const bool isDouble = value.type() == QVariant::Double;
    // A double is truncated first, as 'f' with no decimals would round 2.7 to 3, and written
    // without an exponent, whose digits would be cut off. A number stored as a JSON string is read
    // as well.
    return digitsOfValue(isDouble ? QString::number(std::trunc(value.toDouble()), 'f', 0) : value.toString(), 0);
}

QString formatUrl(const QString& url)
{
    // The second slash of "https://", so that neither scheme's own pair is found.
    constexpr int kSearchStart = 7;

    const int query = url.indexOf(u'?');
    const int pathEnd = query < 0 ? url.size() : query;
    // A query that starts this early would give mid() a negative length, which it takes as "to the
    // end".
    if (pathEnd <= kSearchStart)
        return url;

    QString path = url.mid(kSearchStart, pathEnd - kSearchStart);
    return url.left(kSearchStart) + path.replace(QLatin1String("//"), QLatin1String("/")) + url.mid(pathEnd);
}

QString fileNameFromUrl(const QString& url)
{
    return url.mid(url.lastIndexOf(u'/') + 1);
}

QString spliceFullUrl(const QString& base, const QString& path)
{
    if (path.startsWith(u"http://", Qt::CaseInsensitive) || path.startsWith(u"https://", Qt::CaseInsensitive))
        return path;
    // Where both sides bring a slash, the doubled one stays until setupRequest() formats the
    // address.
    if (base.isEmpty() || path.isEmpty() || base.endsWith(u'/') || path.startsWith(u'/'))
        return base + path;
    return base + u'/' + path;
}

void setupRequest(QNetworkRequest& request, const QString& url, const QString& contentType)
{
    setupRequest(request, formatUrl(url), {}, contentType);
}

void setRawHeader(QNetworkRequest& request, const QString& name, const QString& value)
{
    // Qt sends a header as it is given, line breaks included.
    const auto clean = [](QString text) { return text.remove('\r').remove('\n').remove(QChar()).toUtf8(); };
    request.setRawHeader(clean(name), clean(value));
}

void setupRequest(QNetworkRequest& request, const QString& url, const QMap<QString, QString>& headers,
                  const QString& contentType)
{
    if (url.startsWith(u"https", Qt::CaseInsensitive)) {
        // Starting from the request's own configuration keeps whatever else was set in it, such as
        // certificates.
        QSslConfiguration ssl = request.sslConfiguration();
        ssl.setProtocol(QSsl::TlsV1_2);
        ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
        request.setSslConfiguration(ssl);
    }
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    // The extra headers come after the content type, so a Content-Type among them replaces it.
    for (auto header = headers.begin(); header != headers.end(); ++header)
        setRawHeader(request, header.key(), header.value());
    request.setUrl(QUrl(formatUrl(url), QUrl::TolerantMode));
}

// With twoSided, the in and out curves act at both ends of the run: at half time InQuad stands at
// 0.25, InOutQuad at 0.5. A stored 3 has both ends already and ignores the flag.
QEasingCurve generateEasingCurve(int type, bool twoSided)
{
    switch (static_cast<StoredEasing>(type)) {
    case StoredEasing::In:
        return twoSided ? QEasingCurve::InOutQuad : QEasingCurve::InQuad;
    case StoredEasing::Out:
        return twoSided ? QEasingCurve::OutInQuad : QEasingCurve::OutQuad;
    case StoredEasing::InOut:
        return QEasingCurve::InOutQuad;
    }
    return QEasingCurve::Linear;
}

Qt::PenStyle toQtPenStyle(int style)
{
    switch (static_cast<StoredPenStyle>(style)) {
    case StoredPenStyle::Solid:
        return Qt::SolidLine;
    case StoredPenStyle::Dashed:
        return Qt::DashLine;
    case StoredPenStyle::Dotted:
        return Qt::DotLine;
    }
    return Qt::NoPen;
}

QString toQtPenStyleName(int style)
{
    // An unlisted style such as 7 becomes "solid" here, whereas toQtPenStyle() gives no pen for
    // it.
    switch (static_cast<StoredPenStyle>(style)) {
    case StoredPenStyle::Dashed:
        return QStringLiteral("dashed");
    case StoredPenStyle::Dotted:
        return QStringLiteral("dotted");
    default:
        return QStringLiteral("solid");
    }
}

QString generateUuidString()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

QString getStyleSheet(const QString& dirPath)
{
    QString styleSheet;
    // Name order matters: between equally specific rules, a style sheet's later one wins. Files
    // that can't be opened are skipped silently.
    const QFileInfoList files = QDir(dirPath).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& info : files) {
        if (info.suffix() != u"qss" || info.fileName().contains(u"_win"))
            continue;
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadOnly))
            styleSheet += QString::fromUtf8(file.readAll().constData());
    }
    return styleSheet;
}

QString& formatJavaScriptString(QString& text)
{
    // Backslashes must be doubled before quotes are escaped; the other way round, the backslash
    // put before a quote would be doubled too and the quote would end the literal. The argument
    // itself is changed and returned.
    return text.remove(u'\r').remove(u'\n').replace(u'\\', QLatin1String("\\\\")).replace(u'\'', QLatin1String("\\'"));
}

} // namespace ztcb::util
