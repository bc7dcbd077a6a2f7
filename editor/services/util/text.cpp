/*
 * Converts numbers, rectangles, JSON and XML from and to text, without shared state. Text that
 * does not parse gives a zero, null or empty value, not an error.
 */
#include "editor/services/util/text.h"

#include "base/json.h"

#include <QJsonDocument>
#include <QStringList>

#include <algorithm>

#include <tinyxml.h>

namespace util {

namespace {

QString withoutUnit(const QString& text)
{
    // Searches from the end: in "12px" it stops at the 2, two characters from the start, so "12"
    // is kept. Without a number the distance is 0 and the result empty.
    const auto lastNumber = std::find_if(text.crbegin(), text.crend(), [](QChar c) { return c.isNumber(); });
    return text.left(static_cast<int>(text.crend() - lastNumber));
}

} // namespace

bool isDigit(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

int parseInteger(const QString& text)
{
    return withoutUnit(text).toInt();
}

double parseDouble(const QString& text)
{
    // A point between digits survives the cut: "1.5em" gives 1.5.
    return withoutUnit(text).toDouble();
}

QString toString(const QRect& rect)
{
    return QStringLiteral("%1,%2,%3,%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

QRect toRect(const QString& text)
{
    // Parts after the fourth are ignored, and a part that is no integer counts as 0.
    const QStringList parts = text.split(',');
    if (parts.size() < 4)
        return {};
    return {parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt()};
}

QJsonObject toJsonObject(const QString& text)
{
    return ztcb::readJson(text.toUtf8()).object();
}

QString toJsonString(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString documentToString(const TiXmlDocument& document)
{
    const TiXmlElement* root = document.FirstChildElement();
    if (!root)
        return {};
    // Printing from the root leaves out the document's own declaration, which would otherwise
    // follow the one added below.
    TiXmlPrinter printer;
    root->Accept(&printer);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + QString::fromUtf8(printer.CStr());
}

} // namespace util
