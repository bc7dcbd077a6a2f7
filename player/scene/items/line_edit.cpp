/*
 * Each handler lets QLineEdit act first and then emits its signal, so a slot finds the edit with
 * the event already applied.
 */
#include "player/scene/items/line_edit.h"

namespace ztcp {

void LineEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    emit clicked();
}

void LineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    emit focusIn();
}

void LineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    emit focusOut();
}

} // namespace ztcp
