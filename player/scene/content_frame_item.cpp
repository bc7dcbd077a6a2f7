#include "player/scene/content_frame_item.h"

namespace ztcp {

ContentFrameItem::ContentFrameItem(QGraphicsItem* parent)
    : QGraphicsRectItem(parent)
    , m_picture(new QGraphicsPixmapItem(this))
{
    m_picture->setTransformationMode(Qt::SmoothTransformation);
    // Hit tests would otherwise trace the outline of a page-sized picture.
    m_picture->setShapeMode(QGraphicsPixmapItem::BoundingRectShape);
    m_picture->hide();
}

void ContentFrameItem::setPixmap(const QPixmap& pixmap)
{
    m_picture->setVisible(!pixmap.isNull());
    m_picture->setPixmap(pixmap);
}

} // namespace ztcp
