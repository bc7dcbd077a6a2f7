/*
 * Changes the character formats of a range in a text edit to show one moment of a text effect. The
 * effects with a progress work out their look for that value at each call and store nothing
 * between calls, so what they find in the document is their only state. Fading, typing and
 * sparking come down to the alpha of the text colour in setTextForegroundAlpha(), while TextRange
 * does the selecting and merging for all of them.
 */
#include "base/text_util.h"

#include "base/util.h"
#include "base/widgets/text/text_range.h"

#include <QTextDocumentFragment>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ztcb::text_util {

using Action = ztc::EffectActionType;

namespace {

constexpr int kOpaque = 255;
constexpr QRgb kBlankUnderlineColor = qRgb(51, 51, 51);

// Turns an opacity into an alpha no lower than kHiddenAlpha and no higher than 255. The fraction
// is cut off: 0.5 gives 127.5 and so 127.
int alphaFor(double opacity)
{
    return static_cast<int>(qBound<double>(kHiddenAlpha, opacity * kOpaque, kOpaque));
}

QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(std::clamp(alpha, 0, kOpaque));
    return color;
}

/// A name that Qt does not know counts as black.
QColor namedColor(const QString& name)
{
    const QColor color(name);
    return color.isValid() ? color : QColor(Qt::black);
}

// Blends each channel, alpha included, in a straight line: from 0 to 200 at 0.25 gives 50. A
// progress outside 0 to 1 runs past the end colours and is stopped at 0 or 255.
QColor mix(const QColor& from, const QColor& to, double progress)
{
    const auto channel = [progress](int a, int b) {
        return std::clamp(static_cast<int>(a + (b - a) * progress), 0, kOpaque);
    };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()),
                  channel(from.alpha(), to.alpha()));
}

void mergeProperty(QTextEdit* edit, int start, int end, QTextFormat::Property property, const QVariant& value)
{
    // Holds just the one property, so the merge has nothing else to overwrite in the text's
    // format.
    QTextCharFormat change;
    change.setProperty(property, value);
    TextRange(*edit, start, end).merge(change);
}

int fadeAlpha(Action effectValue, double progress)
{
    const bool isOver = qFuzzyCompare(progress, 1.0);
    switch (effectValue) {
    case Action::FadeIn:
        return alphaFor(progress);
    case Action::Appear:
        // No ramp here: the text stays hidden until the progress reaches 1, compared with a
        // tolerance for rounding.
        return isOver ? kOpaque : kHiddenAlpha;
    case Action::FadeOut:
    case Action::Disappear:
        return alphaFor(1 - progress);
    default:
        return kHiddenAlpha;
    }
}

// Gives the position up to which whole words are shown. With eight words, a progress of 0.5 picks
// index 4, the end of the fifth; the smallest progress already shows the first word, and 1.0 would
// give index 8, which is cut to 7. An empty document gives 0.
int endOfTypedWords(QTextDocument* document, double progress)
{
    std::vector<int> wordEnds;
    // The result of movePosition() ends the loop when the cursor can go no further, even if it is
    // not at the end.
    for (QTextCursor cursor(document); !cursor.atEnd() && cursor.movePosition(QTextCursor::NextWord);)
        wordEnds.push_back(cursor.position());
    if (wordEnds.empty())
        return 0;

    const int count = static_cast<int>(wordEnds.size());
    return wordEnds[std::clamp(static_cast<int>(count * progress), 0, count - 1)];
}

QTextCharFormat fillChange(const QTextCharFormat& format, int alpha)
{
    QTextCharFormat change;
    QBrush brush = format.foreground();
    // Hidden text stays hidden and loses its underline, which would otherwise give its place away.
    // Text that already has the wanted alpha gets an empty change, so ordinary opaque text gains
    // no underline when the blanks are shown.
    if (brush.color().alpha() == kHiddenAlpha) {
        if (format.underlineStyle() != QTextCharFormat::NoUnderline)
            change.setUnderlineStyle(QTextCharFormat::NoUnderline);
    } else if (brush.color().alpha() != alpha) {
        // Text without a colour of its own has no brush, and would be drawn as before whatever the alpha.
        if (brush.style() == Qt::NoBrush)
            brush.setStyle(Qt::SolidPattern);
        brush.setColor(withAlpha(brush.color(), alpha));
        change.setForeground(brush);
        change.setUnderlineStyle(QTextCharFormat::SingleUnderline);
        // Without a colour of its own the underline would be drawn in the text's colour and fade
        // with it.
        change.setUnderlineColor(QColor(kBlankUnderlineColor));
    }
    return change;
}

} // namespace

QString selectedHtml(QTextEdit* edit, int start, int end)
{
    // An invalid range gives an empty string and leaves the document untouched.
    return TextRange::isValid(start, end) ? fragmentHtml(TextRange::select(*edit, start, end).selection()) : QString();
}

void replaceHtml(QTextEdit* edit, int start, int end, const QString& html)
{
    TextRange(*edit, start, end).replace(html);
}

void setTextUnderline(QTextEdit* edit, int start, int end)
{
    QTextCharFormat change;
    change.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    TextRange(*edit, start, end).merge(change);
}

void setTextForegroundAlpha(QTextEdit* edit, int start, int end, int alpha)
{
    // Goes run by run because each run has its own colour to keep; one format for the whole range
    // would paint it all alike. Text without a brush gets an explicit one here, since a solid
    // brush differs from none.
    TextRange(*edit, start, end).mergeByRun([alpha](const QTextCharFormat& format) {
        QTextCharFormat change;
        if (const QBrush brush(withAlpha(format.foreground().color(), alpha)); brush != format.foreground())
            change.setForeground(brush);
        return change;
    });
}

void setTextForegroundColor(QTextEdit* edit, int start, int end, const QString& colorName, double progress)
{
    TextRange range(*edit, start, end);
    QTextCharFormat change;
    // Starts from the colour that the text has at this call, taken from one format for the whole
    // range. A second call on the same text therefore goes on from the result of the first.
    change.setForeground(mix(range.lastFormat().foreground().color(), namedColor(colorName), progress));
    range.merge(change);
}

void setTextBackgroundColor(QTextEdit* edit, int start, int end, const QString& colorName, double opacity)
{
    const QColor color = namedColor(colorName);
    // The opacity scales the alpha that the colour brings along: "#80ff0000" has 128, and at 0.5
    // it gets 64.
    const QBrush brush(withAlpha(color, static_cast<int>(color.alpha() * opacity)));
    mergeProperty(edit, start, end, QTextFormat::BackgroundBrush, brush);
}

void setTextFadeEffect(QTextEdit* edit, int start, int end, Action effectValue, double progress)
{
    setTextForegroundAlpha(edit, start, end, fadeAlpha(effectValue, progress));
}

void setTextTypewriteEffect(QTextEdit* edit, bool byWord, double progress)
{
    const int count = edit->document()->characterCount();
    if (progress == 0) {
        // The later steps only make text opaque up to the typed end and leave the rest alone, so a
        // call with progress 0 has to come first to hide it all.
        setTextForegroundAlpha(edit, 0, count, kHiddenAlpha);
        return;
    }
    const int end = byWord ? endOfTypedWords(edit->document(), progress) : static_cast<int>(count * progress);
    setTextForegroundAlpha(edit, 0, end, kOpaque);
}

void setTextSparkEffect(QTextEdit* edit, int start, int end, double progress)
{
    // Opaque at both ends and hidden halfway: 0.25 and 0.75 both give an opacity of 0.5, an alpha
    // of 127.
    setTextForegroundAlpha(edit, start, end, alphaFor(std::abs(progress - 0.5) * 2));
}

void setTextColorEffect(QTextEdit* edit, int start, int end, const QString& colorName, double progress)
{
    setTextForegroundColor(edit, start, end, colorName, progress);
}

void setTextBackgroundColorEffect(QTextEdit* edit, int start, int end, const QString& colorName, double progress)
{
    setTextBackgroundColor(edit, start, end, colorName, progress);
}

void setTextUnderlineEffect(QTextEdit* edit, int start, int end, double progress)
{
    // Underlines from the start onwards: 20 characters at 0.25 give the first 5. While the count
    // is still 0, nothing is merged.
    if (const int count = util::rounding((end - start) * progress); count != 0)
        setTextUnderline(edit, start, start + count);
}

void setTextBoldEffect(QTextEdit* edit, int start, int end)
{
    mergeProperty(edit, start, end, QTextFormat::FontWeight, static_cast<int>(QFont::Bold));
}

void setTextStrikeoutEffect(QTextEdit* edit, int start, int end)
{
    mergeProperty(edit, start, end, QTextFormat::FontStrikeOut, true);
}

void setTextItalicEffect(QTextEdit* edit, int start, int end)
{
    mergeProperty(edit, start, end, QTextFormat::FontItalic, true);
}

void setTextFillEffect(QTextEdit* edit, int start, int end, bool show)
{
    const int alpha = show ? kOpaque : kBlankAlpha;
    // Each run is judged by its own format, so hidden and visible text within one range are
    // treated differently.
    TextRange(*edit, start, end).mergeByRun([alpha](const QTextCharFormat& format) {
        return fillChange(format, alpha);
    });
}

} // namespace ztcb::text_util
