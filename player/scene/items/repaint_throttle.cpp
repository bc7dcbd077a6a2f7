/*
 * Lets the first request through at once and merges those in the pause after it: requests at 0, 10
 * and 20 ms update the item at 0 and at about 31.
 */
#include "player/scene/items/repaint_throttle.h"

#include <QGraphicsObject>

namespace ztcp {

constexpr int kPauseMs = 31;

RepaintThrottle::RepaintThrottle(QGraphicsObject* item)
    : QObject(item)
    , m_item(item)
{
    m_pause.setSingleShot(true);
    m_pause.setTimerType(Qt::PreciseTimer);
    // A single-shot timer is no longer active during its own timeout, so this call repaints and
    // starts the next pause.
    connect(&m_pause, &QTimer::timeout, this, [this] {
        if (m_requested)
            requestRepaint();
    });
}

void RepaintThrottle::requestRepaint()
{
    m_requested = m_pause.isActive();
    if (!m_requested) {
        m_item->update();
        m_pause.start(kPauseMs);
    }
}

} // namespace ztcp
