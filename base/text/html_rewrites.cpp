#include "base/text_util.h"

#include <optional>

namespace ztcb::text_util {

namespace {

constexpr double kScriptShrinkFactor = 0.6;
constexpr double kScriptEnlargeFactor = 1.67;

const QLatin1String kLineHeight("line-height:");
const QLatin1String kFontSize("font-size:");
const QLatin1String kPixels("px");

/// The value of a style property and where it stands in its tag.
struct StyleValue
{
    int start;
    /// The position of the semicolon.
    int end;
    QString text;

    QString withoutUnit() const { return QString(text).remove(kPixels); }
    void replaceIn(QString& tag, const QString& value) const { tag.replace(start, end - start, value); }
};

std::optional<StyleValue> findValue(const QString& tag, QLatin1String property)
{
    const int position = tag.indexOf(property);
    const int end = position < 0 ? -1 : tag.indexOf(u';', position);
    if (end < 0)
        return std::nullopt;
    const int start = position + property.size();
    return StyleValue{start, end, tag.mid(start, end - start)};
}

/// Lets `rewrite` change each piece from a "<" to the next ">".
template <class Rewrite>
QString& rewriteTags(QString& html, Rewrite rewrite)
{
    QString result;
    result.reserve(html.size());
    int position = 0;
    for (;;) {
        const int open = html.indexOf(u'<', position);
        const int close = open < 0 ? -1 : html.indexOf(u'>', open);
        if (close < 0)
            break;
        QString tag = html.mid(open, close - open);
        rewrite(tag);
        result.append(html.midRef(position, open - position)).append(tag);
        position = close;
    }
    return html = result.append(html.midRef(position));
}

} // namespace

QString& displaceMacLineHeight(QString& html, bool scaleUp, bool unitless)
{
    // Rewriting copies every tag; a text without a line height has none to change.
    if (!html.contains(kLineHeight))
        return html;
    return rewriteTags(html, [=](QString& tag) {
        const auto value = findValue(tag, kLineHeight);
        if (!value)
            return;
        bool isNumber = false;
        const double height = (unitless ? value->text : value->withoutUnit()).toDouble(&isNumber);
        // A proportional height ("130%") or any other unit is no length to scale; read as 0 it would set every
        // line of the text on the first.
        if (!isNumber)
            return;
        const QString number = QString::number(scaleUp ? shownLineHeight(height) : storedLineHeight(height));
        value->replaceIn(tag, unitless ? number : number + kPixels);
    });
}

QString& displacePlayerLineHeight(QString& html)
{
    return rewriteTags(html, [](QString& tag) {
        const auto value = findValue(tag, kLineHeight);
        if (!value || !value->text.contains(kPixels))
            return;
        tag.insert(value->end + 1, QLatin1String(" -qt-line-height-type: fixed;"));
        value->replaceIn(tag, value->withoutUnit());
    });
}

QString& displaceVerticalAlign(QString& html, const QString& alignment, bool shrink)
{
    const QString key = QLatin1String("vertical-align:") + alignment;
    const double factor = shrink ? kScriptShrinkFactor : kScriptEnlargeFactor;
    return rewriteTags(html, [&](QString& tag) {
        const int keyPosition = tag.indexOf(key);
        if (keyPosition < 0)
            return;
        if (!tag.contains(kFontSize))
            tag.insert(keyPosition, QLatin1String("font-size:10px; "));
        else if (const auto size = findValue(tag, kFontSize))
            size->replaceIn(tag, QString::number(static_cast<qint64>(size->withoutUnit().toInt() * factor)) + kPixels);
    });
}

} // namespace ztcb::text_util
