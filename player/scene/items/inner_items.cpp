/*
 * Creates items for nested elements and decides, from where the parent sits, whether the layer
 * takes part in keeping them.
 */
#include "player/scene/items/inner_items.h"

#include "player/scene/element_item.h"
#include "player/scene/element_item_factory_manager.h"
#include "player/scene/layer_item.h"

namespace ztcp {

namespace {

// Climbs from the item itself up to its layer; one state content on the way is enough, however
// deep the nesting.
bool liesInState(const ElementItem& item)
{
    for (const QGraphicsItem* above = &item; above && above != item.layerItem(); above = above->parentItem()) {
        if (above->type() == graphics_item_type::kStateContent)
            return true;
    }
    return false;
}

} // namespace

ElementItem* addStateItem(LayerItem& layer, Element* element, QGraphicsItem* parent)
{
    ElementItem* item = layer.elementItemFactoryManager().createItem(&layer, element, parent);
    if (item) {
        item->updateFromElement();
        item->show();
    }
    return item;
}

ElementItem* addChildItem(ElementItem& parent, Element* child)
{
    LayerItem& layer = *parent.layerItem();
    return liesInState(parent) ? addStateItem(layer, child, &parent) : layer.addElementItem(child, &parent);
}

} // namespace ztcp
