#pragma once

#include <QObject>
#include <QPoint>

class QMouseEvent;

namespace ztcb {

/// Turns the left-button drags that its owner forwards into pan deltas. It accepts the events that it uses.
class VelocityTracker : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void handleMousePress(QMouseEvent* event);
    void handleMouseMove(QMouseEvent* event);
    void handleMouseRelease(QMouseEvent* event);

    bool isScrolling() const { return m_state == State::Dragging; }
    void stopAutoScrolling() { m_state = State::Idle; }

signals:
    void changedDelta(const QPoint& delta);

private:
    enum class State { Idle, Pressed, Dragging };

    State m_state = State::Idle;
    QPoint m_lastPosition;
};

} // namespace ztcb
