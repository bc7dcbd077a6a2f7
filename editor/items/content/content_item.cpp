/*
 * Answers a content item's questions about element, rectangle and storage from its owner each
 * time, so nothing here can go stale.
 */
#include "editor/items/content/content_item.h"

#include "editor/document/elements/element.h"
#include "editor/items/element/element_item.h"

#include <utility>

ContentItem::ContentItem(ElementItem* owner)
    : QGraphicsItem(owner)
    , m_owner(owner)
{}

Element* ContentItem::elementToEdit()
{
    return m_owner->elementToEdit();
}

const Element* ContentItem::element() const
{
    return std::as_const(*m_owner).element();
}

QRectF ContentItem::rect() const
{
    return m_owner->rect();
}

QRectF ContentItem::boundingRect() const
{
    return m_owner->boundingRect();
}

// Empty, so a subclass that shows its picture through child items, as the image content does, need
// not override it.
void ContentItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

Resource ContentItem::savePixmap(const QPixmap& pixmap, int quality) const
{
    return m_owner->savePixmap(pixmap, quality);
}

int ContentItem::currentMode() const
{
    return element()->currentMode();
}
