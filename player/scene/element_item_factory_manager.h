#pragma once

#include "player/scene/element_item_factory.h"

#include <memory>
#include <vector>

namespace ztcp {

/// Knows the item class of every kind of element that the player shows.
class ElementItemFactoryManager
{
public:
    ElementItemFactoryManager();

    /// Null for a kind that has no item. The item belongs to `parent`, and has not read its element yet.
    ElementItem* createItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent) const;

private:
    template <class Item>
    void add()
    {
        m_factories.push_back(std::make_unique<ElementItemFactoryTmpl<Item>>());
    }

    std::vector<std::unique_ptr<ElementItemFactory>> m_factories;
};

} // namespace ztcp
