#pragma once

#include <QJsonObject>
#include <QRect>
#include <QString>

class TiXmlDocument;

// Numbers, rectangles, JSON and XML as text.
namespace util {

/// Whether there is nothing in the text but ASCII digits. True for an empty one.
bool isDigit(const QString& text);
/// The number before a unit, as in "12px"; 0 when there is none.
int parseInteger(const QString& text);
double parseDouble(const QString& text);

/// "x,y,width,height"
QString toString(const QRect& rect);
/// A null rectangle for fewer than four parts.
QRect toRect(const QString& text);

/// Empty when the text is no JSON object.
QJsonObject toJsonObject(const QString& text);
/// Compact JSON.
QString toJsonString(const QJsonObject& object);

/// The XML declaration and the root element; empty for a document without one.
QString documentToString(const TiXmlDocument& document);

} // namespace util
