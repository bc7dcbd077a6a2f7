/*
 * Fills the page with a brush and lays a child pixmap item over it, which is shown only while it
 * has a picture.
 */
#include "editor/items/scene/page_background_item.h"

#include <QGraphicsPixmapItem>

PageBackgroundItem::PageBackgroundItem(QGraphicsItem* parent)
    : QGraphicsRectItem(parent)
    , m_pictureItem(new QGraphicsPixmapItem(this))
{
    m_pictureItem->setTransformationMode(Qt::SmoothTransformation);
    m_pictureItem->hide();
}

void PageBackgroundItem::setPixmap(const QPixmap& pixmap)
{
    m_pictureItem->setVisible(!pixmap.isNull());
    m_pictureItem->setPixmap(pixmap);
}

bool PageBackgroundItem::isHit(const QGraphicsItem* item) const
{
    // The picture covers the colour, so either one counts.
    return item && (item == this || item == m_pictureItem);
}
