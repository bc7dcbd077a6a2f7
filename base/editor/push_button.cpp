/*
 * Sets up a flat push button that is no dialog's automatic default, and filters key presses and
 * releases alike, so that Space and Select do not reach QPushButton's own handling.
 */
#include "base/editor/push_button.h"

#include <QKeyEvent>

namespace ztcb {

namespace {

bool pressesButtons(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Space || event.key() == Qt::Key_Select;
}

} // namespace

PushButton::PushButton(QWidget* parent)
    : PushButton(QString(), parent)
{}

PushButton::PushButton(const QString& text, QWidget* parent)
    : PushButton(QIcon(), text, parent)
{}

PushButton::PushButton(const QIcon& icon, const QString& text, QWidget* parent)
    : QPushButton(icon, text, parent)
{
    setAutoDefault(false);
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
}

void PushButton::keyPressEvent(QKeyEvent* event)
{
    // A dropped key event stays accepted, so the parent does not get it either.
    if (!pressesButtons(*event))
        QPushButton::keyPressEvent(event);
}

void PushButton::keyReleaseEvent(QKeyEvent* event)
{
    if (!pressesButtons(*event))
        QPushButton::keyReleaseEvent(event);
}

} // namespace ztcb
