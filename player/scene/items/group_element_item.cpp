/*
 * Builds the child items once, at construction, and passes cursor updates down to them, so nested
 * groups are reached level by level.
 */
#include "player/scene/items/group_element_item.h"

#include "player/core/runtime/element.h"
#include "player/scene/items/inner_items.h"

namespace ztcp {

GroupElementItem::GroupElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementItem(layerItem, element, parent)
{
    for (Element* child : element->children()) {
        if (child->isVisible())
            addChildItem(*this, child);
    }
}

void GroupElementItem::updateCursor()
{
    ElementItem::updateCursor();
    for (QGraphicsItem* child : childItems()) {
        // The cast gives null for children that are not element items.
        if (auto* item = qgraphicsitem_cast<ElementItem*>(child))
            item->updateCursor();
    }
}

} // namespace ztcp
