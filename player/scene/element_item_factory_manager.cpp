#include "player/scene/element_item_factory_manager.h"

#include "player/core/runtime/element.h"

namespace ztcp {

ElementItemFactoryManager::ElementItemFactoryManager() {}

ElementItem* ElementItemFactoryManager::createItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent) const
{
    const QString type = element->type();
    for (const auto& factory : m_factories) {
        if (factory->isSupportType(type))
            return factory->createItem(layerItem, element, parent);
    }
    return nullptr;
}

} // namespace ztcp
