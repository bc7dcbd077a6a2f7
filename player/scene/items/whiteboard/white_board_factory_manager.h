#pragma once

#include <memory>
#include <vector>

class QGraphicsItem;

namespace ztc {
struct WhiteData;
}

namespace ztcp {

class WhiteBoardBaseItem;

/// Makes the items for one kind of drawing node.
class WhiteBoardFactory
{
public:
    virtual ~WhiteBoardFactory() = default;

    virtual bool isSupportType(int kind) const = 0;
    virtual WhiteBoardBaseItem* createItem(ztc::WhiteData& node, QGraphicsItem* parent) const = 0;
};

class WhiteBoardFactoryManager
{
public:
    WhiteBoardFactoryManager();

    /// A child of `parent`, or null for a node of an unknown kind.
    WhiteBoardBaseItem* createItem(ztc::WhiteData& node, QGraphicsItem* parent) const;

private:
    std::vector<std::unique_ptr<WhiteBoardFactory>> m_factories;
};

} // namespace ztcp
