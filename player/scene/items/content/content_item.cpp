#include "player/scene/items/content/content_item.h"

#include "player/scene/element_item.h"

#include <QCursor>
#include <QGraphicsSceneEvent>

namespace ztcp {

ContentItem::ContentItem(ElementItem* owner)
    : QGraphicsItem(owner)
    , m_owner(owner)
{}

Element* ContentItem::element() const
{
    return m_owner->element();
}

QRectF ContentItem::rect() const
{
    return m_owner->rect();
}

void ContentItem::updateCursor()
{
    setCursor(m_owner->cursor());
}

void ContentItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsItem::hoverEnterEvent(event);
    event->ignore();
}

void ContentItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsItem::hoverLeaveEvent(event);
    event->ignore();
}

void ContentItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsItem::mousePressEvent(event);
    event->ignore();
}

void ContentItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsItem::mouseMoveEvent(event);
    event->ignore();
}

void ContentItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsItem::mouseReleaseEvent(event);
    event->ignore();
}

} // namespace ztcp
