/*
 * Keeps one factory per element type name and sends the making and deleting of canvas items to the
 * factory that matches the element's type. The constructor registers the built-in kinds first and
 * then runs the makers from a list shared by all managers, so a maker with an already used type
 * name replaces the built-in factory.
 */
#include "editor/items/element/element_item_factory.h"

#include "editor/document/elements/element.h"
#include "editor/items/element/element_item.h"

#include <vector>

namespace {

std::vector<ElementItemFactoryManager::FactoryMaker>& defaultFactories()
{
    // Built on the first call, so addDefaultFactory() also works while other files' static objects
    // are still being initialized.
    static std::vector<ElementItemFactoryManager::FactoryMaker> makers;
    return makers;
}

} // namespace

ElementItemFactoryManager::ElementItemFactoryManager()
{
    registerBuiltInKinds();
    for (const FactoryMaker& maker : defaultFactories())
        registerFactory(maker().release());
}

ElementItemFactoryManager::~ElementItemFactoryManager()
{
    qDeleteAll(m_factories);
}

void ElementItemFactoryManager::registerFactory(ElementItemFactory* factory)
{
    ElementItemFactory* replaced = factory ? m_factories.value(factory->type()) : nullptr;
    // Without the second test, registering the same pointer twice would delete the factory and
    // then store the dead pointer.
    if (!factory || replaced == factory)
        return;
    // The map owns its factories, so a replaced one goes with the entry.
    delete replaced;
    m_factories.insert(factory->type(), factory);
}

ElementItem* ElementItemFactoryManager::createItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent) const
{
    if (!element)
        return nullptr;
    ElementItemFactory* factory = m_factories.value(element->type());
    return factory ? factory->createItem(layerItem, element, parent) : nullptr;
}

void ElementItemFactoryManager::destroyItem(ElementItem* item) const
{
    if (!item)
        return;
    if (ElementItemFactory* factory = m_factories.value(item->element()->type()))
        factory->destroyItem(item);
}

void ElementItemFactoryManager::addDefaultFactory(FactoryMaker maker)
{
    defaultFactories().push_back(std::move(maker));
}
