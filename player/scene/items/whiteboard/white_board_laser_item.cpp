#include "player/scene/items/whiteboard/white_board_laser_item.h"

#include "model/elements/laser_manager.h"
#include "player/scene/items/picture_file.h"

namespace ztcp {

namespace {

constexpr int kDiameter = 28;

} // namespace

WhiteBoardLaserItem::WhiteBoardLaserItem(const ztc::LaserManager* track, QGraphicsItem* parent)
    : QGraphicsPixmapItem(parent)
    , m_track(track)
{
    setTransformationMode(Qt::SmoothTransformation);
    setPixmap(scaledPicture(QStringLiteral(":/ztcp/style/images/player/redpoint_2x.png"), {kDiameter, kDiameter}));
}

void WhiteBoardLaserItem::currentTimeChange(qint64 ms)
{
    const ztc::PointF position = m_track->GetLaserPosition(ms);
    const bool pointing = position.x >= 0 && position.y >= 0;
    if (pointing)
        setPos(position.x - kDiameter / 2, position.y - kDiameter / 2);
    setVisible(pointing);
}

QRectF WhiteBoardLaserItem::boundingRect() const
{
    return {0, 0, kDiameter, kDiameter};
}

} // namespace ztcp
