#include "base/widgets/text_scroll_bar.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

namespace ztcb {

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
    const QTextLine last = layout->lineAt(layout->lineCount() - 1);
    const qreal textBottom = layout->position().y() + last.y() + last.ascent() + last.descent();
    return textBottom <= edit.viewport()->height() + 0.5;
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
