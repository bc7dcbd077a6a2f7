#include "editor/widgets/text/line_edit.h"

#include "editor/widgets/text/typing_undo.h"

#include <QKeyEvent>

LineEdit::LineEdit(QWidget* parent)
    : LineEdit(QString(), parent)
{}

LineEdit::LineEdit(const QString& text, QWidget* parent)
    : QLineEdit(text, parent)
{
    // Made in the body, not the list: taking the child sends this line edit an event, which finds the member null.
    m_typing = new TypingUndo(*this);
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QLineEdit::editingFinished, m_typing, &TypingUndo::commit);
}

bool LineEdit::event(QEvent* event)
{
    return (m_typing && m_typing->handleOverride(*event)) || QLineEdit::event(event);
}

void LineEdit::keyPressEvent(QKeyEvent* event)
{
    if (!m_typing->handleKey(*event))
        QLineEdit::keyPressEvent(event);
}

void LineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    emit focusedIn();
}

void LineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    emit focusedOut();
    emit editingFinished();
}
