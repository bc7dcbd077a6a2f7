/*
 * Follows a left-button drag from press to release and reports each accepted move as the distance
 * from the last stored position, so the deltas add up to the whole path.
 */
#include "base/widgets/velocity_tracker.h"

#include <QMouseEvent>

namespace ztcb {

namespace {

// The pixels that the pointer may wander on either axis before a press becomes a drag.
constexpr int kDragThreshold = 3;

} // namespace

void VelocityTracker::handleMousePress(QMouseEvent* event)
{
    event->setAccepted(event->button() == Qt::LeftButton && m_state == State::Idle);
    if (!event->isAccepted())
        return;
    m_state = State::Pressed;
    m_lastPosition = event->pos();
}

void VelocityTracker::handleMouseMove(QMouseEvent* event)
{
    event->ignore();
    if (!event->buttons().testFlag(Qt::LeftButton) || m_state == State::Idle)
        return;

    const QPoint delta = event->pos() - m_lastPosition;
    // The stored position stays at the press until the threshold is passed, so no distance is
    // lost: after a press at x = 10, a move to 12 is ignored and one to 14 reports 4.
    if (m_state == State::Pressed && qAbs(delta.x()) <= kDragThreshold && qAbs(delta.y()) <= kDragThreshold)
        return;

    m_state = State::Dragging;
    m_lastPosition = event->pos();
    event->accept();
    emit changedDelta(delta);
}

void VelocityTracker::handleMouseRelease(QMouseEvent* event)
{
    event->setAccepted(event->button() == Qt::LeftButton && m_state != State::Idle);
    if (event->isAccepted())
        m_state = State::Idle;
}

} // namespace ztcb
