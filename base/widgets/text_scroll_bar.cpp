#include "base/widgets/text_scroll_bar.h"

#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <optional>

namespace ztcb {

namespace {

/// The lowest ink of the line's letters, in the coordinates of its block's layout; none for a line without any.
std::optional<qreal> inkBottom(const QTextLine& line)
{
    std::optional<qreal> bottom;
    for (const QGlyphRun& run : line.glyphRuns()) {
        const QRawFont font = run.rawFont();
        const QVector<quint32> glyphs = run.glyphIndexes();
        const QVector<QPointF> positions = run.positions();
        for (int k = 0; k < glyphs.size() && k < positions.size(); ++k) {
            const QRectF ink = font.boundingRect(glyphs[k]).translated(positions[k]);
            if (!ink.isEmpty())
                bottom = std::max(bottom.value_or(ink.bottom()), ink.bottom());
        }
    }
    return bottom;
}

} // namespace

TextScrollBar::TextScrollBar(QTextEdit* edit)
    : QScrollBar(Qt::Vertical, edit)
    , m_edit(edit)
{
    setObjectName(QStringLiteral("text_scroll_bar"));
    edit->setVerticalScrollBar(this);
}

bool TextScrollBar::textFits(const QTextEdit& edit)
{
    const QTextDocument* document = edit.document();
    QTextBlock block = document->lastBlock();
    // Only a block that has been laid out has lines; one that has not yet cannot be judged, so the bar stays.
    const QTextLayout* layout = block.isValid() ? block.layout() : nullptr;
    if (!layout || layout->lineCount() == 0)
        return document->isEmpty();
    // What a box cuts off of a last line is its letters' ink, and the room that the line height leaves around them
    // and a descent that none of them reaches are no reason to scroll. A blank line, which the caret may stand on,
    // counts as tall as its font.
    const QTextLine last = layout->lineAt(layout->lineCount() - 1);
    const qreal bottom = inkBottom(last).value_or(last.y() + last.ascent() + last.descent());
    return layout->position().y() + bottom <= edit.viewport()->height() + 0.5;
}

void TextScrollBar::sliderChange(SliderChange change)
{
    // The edit sets the range from the document's whole height, and shows the bar for any range.
    if (change == SliderRangeChange && maximum() > minimum() && textFits(*m_edit)) {
        setRange(0, 0);
        return;
    }
    QScrollBar::sliderChange(change);
}

} // namespace ztcb
