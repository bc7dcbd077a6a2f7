#pragma once

#include <QGraphicsPixmapItem>

namespace ztc {
class LaserManager;
}

namespace ztcp {

/// The red dot that follows a recorded laser pointer.
class WhiteBoardLaserItem : public QGraphicsPixmapItem
{
public:
    /// The track must outlive the item.
    WhiteBoardLaserItem(const ztc::LaserManager* track, QGraphicsItem* parent);

    /// `ms` is a time of the story.
    void currentTimeChange(qint64 ms);

    QRectF boundingRect() const override;

private:
    const ztc::LaserManager* m_track;
};

} // namespace ztcp
