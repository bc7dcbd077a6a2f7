#include "player/scene/text_edit.h"

#include "base/added_fonts.h"
#include "base/text_util.h"
#include "base/widgets/text_scroll_bar.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>

namespace ztcp {

TextEdit::TextEdit(QWidget* parent)
    : QTextEdit(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptRichText(false);
    setReadOnly(true);
    new ztcb::TextScrollBar(this);
    // Preview shows a lesson before its package cuts its fonts down: it lays the letters out as the package will.
    ztcb::text_util::keepShapedAsPackaged(*document());
    ztcb::text_util::layOutInPagePixels(*document());
    // Letters laid out before the file of their family came kept the face found then, and the family is cut down now.
    connect(&ztcb::text_util::AddedFonts::instance(), &ztcb::text_util::AddedFonts::added, this, [this] {
        ztcb::text_util::shapeAsPackaged(*document());
        document()->markContentsDirty(0, document()->characterCount());
    });
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &TextEdit::documentSizeChanged);
}

void TextEdit::setDocumentMargin(double margin)
{
    document()->setDocumentMargin(margin);
}

double TextEdit::documentIdealWidth() const
{
    return document()->idealWidth();
}

QSize TextEdit::documentSize() const
{
    const QSize size = document()->documentLayout()->documentSize().toSize();
    return {size.width(), static_cast<int>(size.height() + 2 * document()->documentMargin())};
}

bool TextEdit::isRightToLeft() const
{
    return document()->firstBlock().textDirection() == Qt::RightToLeft;
}

void TextEdit::blockVScrollBarSignals(bool block)
{
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        verticalScrollBar()->blockSignals(block);
}

void TextEdit::setHtml2(const QString& html)
{
    const QSignalBlocker ownSignals(this);
    const QSignalBlocker barSignals(verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff ? verticalScrollBar()
                                                                                        : nullptr);
    // Qt's reader lets the direction of a right-to-left paragraph whose letters are in spans run on into the
    // paragraphs after it, unless the text is a whole HTML document; the player's HTML is the body's content alone.
    setHtml(html.contains(QLatin1String("<html")) ? html : QLatin1String("<html>") + html + QLatin1String("</html>"));
    // Shown from its top, as the canvas shows it. Qt scrolled to the caret's line, which a tall line height sets low in
    // its row, in whatever size the edit had then: before its box gives it one, that scrolled an overflowing text up.
    verticalScrollBar()->setValue(0);
}

QRectF TextEdit::characterRect(int position, QRectF* lineRect) const
{
    if (position < 0 || position >= document()->characterCount())
        return {};

    const QTextBlock block = document()->findBlock(position);
    const QTextLayout* layout = block.layout();
    const int positionInBlock = position - block.position();
    const QTextLine line = layout ? layout->lineForTextPosition(positionInBlock) : QTextLine();
    if (!line.isValid())
        return {};

    const double dy = layout->position().y() - verticalScrollBar()->value();
    if (lineRect) {
        const QRectF whole = line.rect().translated(0, dy);
        *lineRect = QRectF(whole.topLeft(), QPointF(line.naturalTextRect().right(), whole.bottom()));
    }
    return {document()->documentMargin() + line.cursorToX(positionInBlock), line.y() + dy, 1.0, line.height()};
}

void TextEdit::mousePressEvent(QMouseEvent* event)
{
    if (isInteractive())
        QTextEdit::mousePressEvent(event);
    else
        event->ignore();
}

void TextEdit::mouseMoveEvent(QMouseEvent* event)
{
    if (isInteractive())
        QTextEdit::mouseMoveEvent(event);
    else
        event->ignore();
}

void TextEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (isInteractive()) {
        QTextEdit::mouseReleaseEvent(event);
        emit mouseReleased();
    } else {
        event->ignore();
    }
    if (!isReadOnly())
        emit clicked();
}

void TextEdit::focusInEvent(QFocusEvent* event)
{
    if (isReadOnly())
        return;
    QTextEdit::focusInEvent(event);
    emit focusIn();
}

void TextEdit::focusOutEvent(QFocusEvent* event)
{
    if (isReadOnly())
        return;
    QTextEdit::focusOutEvent(event);
    emit focusOut();
}

} // namespace ztcp
