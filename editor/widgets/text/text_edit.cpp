#include "editor/widgets/text/text_edit.h"

#include "base/widgets/text_scroll_bar.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextLayout>

#include <utility>

namespace {

const QString kIndent = QStringLiteral("  ");

} // namespace

TextEdit::TextEdit(QWidget* parent)
    : QTextEdit(parent)
{
    new ztcb::TextScrollBar(this);
}

void TextEdit::setHtml2(const QString& html)
{
    const QSignalBlocker blocker(this);
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
        setHtml(html);
        return;
    }
    const QSignalBlocker scrollBlocker(verticalScrollBar());
    setHtml(html);
}

void TextEdit::setBackgroundColor(const QColor& color)
{
    QTextCursor cursor = textCursor();
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setBackground(QBrush(color));
    cursor.mergeCharFormat(format);
}

QRectF TextEdit::characterRect(int index) const
{
    const QTextDocument* doc = document();
    if (index < 0 || !doc || index >= doc->characterCount())
        return {};
    const QTextBlock first = doc->firstBlock();
    if (!first.isValid())
        return {};
    const bool rtl = first.textDirection() == Qt::RightToLeft;

    QTextCursor cursor(const_cast<QTextDocument*>(doc));
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(rtl ? QTextCursor::Left : QTextCursor::Right, QTextCursor::MoveAnchor, index);

    const QTextBlock block = cursor.block();
    const QTextLayout* layout = block.layout();
    const int position = cursor.positionInBlock();
    if (!layout || position < 0)
        return {};
    const QTextLine line = layout->lineForTextPosition(position);
    if (!line.isValid())
        return {};
    return QRectF(doc->documentMargin() + line.cursorToX(position), layout->position().y() + line.y(), 1,
                  line.height());
}

bool TextEdit::isRTL() const
{
    const QTextDocument* doc = document();
    if (!doc || !doc->firstBlock().isValid())
        return false;
    return doc->firstBlock().textDirection() == Qt::RightToLeft;
}

void TextEdit::keyPressEvent(QKeyEvent* event)
{
    const bool undo = event->matches(QKeySequence::Undo);
    if (undo || event->matches(QKeySequence::Redo)) {
        // The release decides by this press: many let Ctrl go before Z.
        m_heldStep = undo ? HeldStep::Undo : HeldStep::Redo;
        m_heldKey = event->key();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Backtab || event->key() == Qt::Key_Tab) {
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        emit pastePressed();
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void TextEdit::keyReleaseEvent(QKeyEvent* event)
{
    if (m_heldStep != HeldStep::None && event->key() == m_heldKey) {
        const HeldStep step = std::exchange(m_heldStep, HeldStep::None);
        if (!document() || !document()->isUndoRedoEnabled()) {
            event->ignore();
            return;
        }
        if (step == HeldStep::Undo)
            emit undoPressed();
        else
            emit redoPressed();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Backtab) {
        removeIndent();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Tab) {
        textCursor().insertText(kIndent);
        event->accept();
        return;
    }
    QTextEdit::keyReleaseEvent(event);
}

void TextEdit::focusOutEvent(QFocusEvent* event)
{
    // The key's release goes where the focus went.
    m_heldStep = HeldStep::None;
    QTextEdit::focusOutEvent(event);
    emit editingFinished();
}

void TextEdit::removeIndent()
{
    QTextCursor cursor = textCursor();
    const int position = cursor.position();
    if (position < 2)
        return;
    cursor.setPosition(position - 2);
    cursor.movePosition(isRTL() ? QTextCursor::Left : QTextCursor::Right, QTextCursor::KeepAnchor, 2);
    if (cursor.selectedText() == kIndent)
        cursor.removeSelectedText();
}
