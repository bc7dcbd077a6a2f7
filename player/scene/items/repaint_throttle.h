#pragma once

#include <QTimer>

class QGraphicsObject;

namespace ztcp {

/// Keeps a video from repainting its item more than about 32 times a second. It is a child of that item.
class RepaintThrottle : public QObject
{
public:
    explicit RepaintThrottle(QGraphicsObject* item);

    /// Repaints now, or at the end of the pause that follows a repaint, so that the last frame always shows.
    void requestRepaint();

private:
    QGraphicsObject* m_item;
    QTimer m_pause;
    bool m_requested = false;
};

} // namespace ztcp
