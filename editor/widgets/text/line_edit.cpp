#include "editor/widgets/text/line_edit.h"

LineEdit::LineEdit(QWidget* parent)
    : LineEdit(QString(), parent)
{}

LineEdit::LineEdit(const QString& text, QWidget* parent)
    : QLineEdit(text, parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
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
