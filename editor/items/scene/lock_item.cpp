/*
 * Draws an outline with eight lock icons around a target rectangle, and keeps the bounds in step
 * with it through setTargetRect(), which needs the icon already loaded for its size.
 */
#include "editor/items/scene/lock_item.h"

#include <QPainter>

LockItem::LockItem(QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , m_icon(QStringLiteral(":/images/ppt/item/icon_lock.png"))
    , m_color(QStringLiteral("#cccccc"))
{
    setTargetRect(QRectF(0, 0, 100, 100));
}

void LockItem::setTargetRect(const QRectF& rect)
{
    // Must come before the bounds change, so that the scene can still clear the old area.
    prepareGeometryChange();
    m_target = rect;
    // The icons sit centred on the outline, so half of each lies outside the target.
    const double dx = m_icon.width() / 2.0;
    const double dy = m_icon.height() / 2.0;
    // A 16 by 16 icon around (0, 0, 100, 100) gives (-8, -8, 116, 116).
    m_bounds = rect.adjusted(-dx, -dy, dx, dy);
}

void LockItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(QPen(m_color));
    painter->drawRect(m_target);
    const QRectF& r = m_target;
    const QPointF half(m_icon.width() / 2.0, m_icon.height() / 2.0);
    const double midX = r.center().x();
    const double midY = r.center().y();
    for (const QPointF& point : {r.topLeft(), QPointF(r.left(), midY), r.bottomLeft(), QPointF(midX, r.bottom()),
                                 r.bottomRight(), QPointF(r.right(), midY), r.topRight(), QPointF(midX, r.top())})
        painter->drawPixmap(point - half, m_icon);
}
