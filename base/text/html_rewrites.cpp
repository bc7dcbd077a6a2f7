#include "base/text_util.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <optional>

namespace ztcb::text_util {

namespace {

constexpr double kScriptShrinkFactor = 0.6;
constexpr double kScriptEnlargeFactor = 1.67;
/// The size that the player's HTML gives a raised or lowered run that names none.
constexpr int kUnnamedScriptSize = 10;

/// The pixel size that a run raised or lowered named before showScriptsAsPlayed() gave it the player's, 0 for none.
constexpr int kStoredScriptSize = QTextFormat::UserProperty + 0x5c1;

bool isScript(const QTextCharFormat& format)
{
    const auto alignment = format.verticalAlignment();
    return alignment == QTextCharFormat::AlignSubScript || alignment == QTextCharFormat::AlignSuperScript;
}

int namedPixelSize(const QTextCharFormat& format)
{
    return format.hasProperty(QTextFormat::FontPixelSize) ? format.intProperty(QTextFormat::FontPixelSize) : 0;
}

/// Gives a run that showScriptsAsPlayed() sized the size that it names itself.
void restoreOwnSize(QTextCharFormat& format)
{
    const int stored = format.intProperty(kStoredScriptSize);
    format.clearProperty(kStoredScriptSize);
    if (stored > 0)
        format.setProperty(QTextFormat::FontPixelSize, stored);
    else
        format.clearProperty(QTextFormat::FontPixelSize);
}

/// Gives each run of the document the format that `change` makes of its own.
template <typename Change>
void changeRuns(QTextDocument& document, Change change)
{
    struct Run
    {
        int start;
        int end;
        QTextCharFormat format;
    };
    QVector<Run> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (change(format))
                runs.append({fragment.position(), fragment.position() + fragment.length(), format});
        }
    }
    for (const Run& run : qAsConst(runs)) {
        QTextCursor cursor(&document);
        cursor.setPosition(run.start);
        cursor.setPosition(run.end, QTextCursor::KeepAnchor);
        cursor.setCharFormat(run.format);
    }
}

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
            tag.insert(keyPosition, QStringLiteral("font-size:%1px; ").arg(kUnnamedScriptSize));
        else if (const auto size = findValue(tag, kFontSize))
            size->replaceIn(tag, QString::number(static_cast<qint64>(size->withoutUnit().toInt() * factor)) + kPixels);
    });
}

int playedScriptPixelSize(int namedPixelSize)
{
    // The player's HTML names a size for a run that names none.
    const auto shrunk =
        namedPixelSize > 0 ? static_cast<qint64>(namedPixelSize * kScriptShrinkFactor) : kUnnamedScriptSize;
    return static_cast<int>(shrunk * kScriptEnlargeFactor);
}

void showScriptsAsPlayed(QTextDocument& document)
{
    changeRuns(document, [](QTextCharFormat& format) {
        const bool kept = format.hasProperty(kStoredScriptSize);
        if (!isScript(format)) {
            if (!kept)
                return false;
            // No longer raised or lowered: its own size again.
            restoreOwnSize(format);
            return true;
        }
        if (format.hasProperty(QTextFormat::FontPointSize))
            return false;
        const int size = namedPixelSize(format);
        // Sized anew since it was shown, that size is its own.
        if (kept && size == playedScriptPixelSize(format.intProperty(kStoredScriptSize)))
            return false;
        format.setProperty(kStoredScriptSize, size);
        format.setProperty(QTextFormat::FontPixelSize, playedScriptPixelSize(size));
        return true;
    });
}

bool showsScriptsAsPlayed(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().hasProperty(kStoredScriptSize))
                return true;
        }
    }
    return false;
}

void restoreStoredScriptSizes(QTextDocument& document)
{
    changeRuns(document, [](QTextCharFormat& format) {
        if (!format.hasProperty(kStoredScriptSize))
            return false;
        restoreOwnSize(format);
        return true;
    });
}

} // namespace ztcb::text_util
