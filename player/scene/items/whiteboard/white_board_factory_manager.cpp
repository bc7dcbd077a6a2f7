/*
 * Maps a node's type number to the item class that draws it. The manager holds a factory for each
 * supported class and uses the first that claims the type. Another kind of node needs an item
 * class with its own kType and an entry in the manager's constructor.
 */
#include "player/scene/items/whiteboard/white_board_factory_manager.h"

#include "player/scene/items/whiteboard/white_board_items.h"

namespace ztcp {

namespace {

template <class Item>
class WhiteBoardFactoryTmpl : public WhiteBoardFactory
{
public:
    bool isSupportType(int kind) const override { return kind == Item::kType; }

    WhiteBoardBaseItem* createItem(ztc::WhiteData& node, QGraphicsItem* parent) const override
    {
        auto* item = new Item(node, parent);
        // This must wait until the item is complete: it calls the virtual paintedRect(), and
        // during the base constructor the version of the derived class is not yet in force.
        item->updateRect();
        return item;
    }
};

} // namespace

WhiteBoardFactoryManager::WhiteBoardFactoryManager()
{
    m_factories.push_back(std::make_unique<WhiteBoardFactoryTmpl<WhiteBoardBrushItem>>());
    m_factories.push_back(std::make_unique<WhiteBoardFactoryTmpl<WhiteBoardLineItem>>());
    m_factories.push_back(std::make_unique<WhiteBoardFactoryTmpl<WhiteBoardRectItem>>());
    m_factories.push_back(std::make_unique<WhiteBoardFactoryTmpl<WhiteBoardEllipseItem>>());
    m_factories.push_back(std::make_unique<WhiteBoardFactoryTmpl<WhiteBoardTextItem>>());
}

WhiteBoardBaseItem* WhiteBoardFactoryManager::createItem(ztc::WhiteData& node, QGraphicsItem* parent) const
{
    for (const auto& factory : m_factories) {
        if (factory->isSupportType(node.type))
            return factory->createItem(node, parent);
    }
    return nullptr;
}

} // namespace ztcp
