#pragma once

#include <QString>

class QGraphicsItem;

namespace ztcp {

class Element;
class ElementItem;
class LayerItem;

/// Makes the items of some kinds of element.
class ElementItemFactory
{
public:
    virtual ~ElementItemFactory() = default;

    virtual bool isSupportType(const QString& type) const = 0;
    /// The item belongs to `parent`, and has not read its element yet.
    virtual ElementItem* createItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent) const = 0;
};

/// Serves the one type name that `Item::kType` holds.
template <class Item>
class ElementItemFactoryTmpl : public ElementItemFactory
{
public:
    bool isSupportType(const QString& type) const override { return type == Item::kType; }
    ElementItem* createItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent) const override
    {
        return new Item(layerItem, element, parent);
    }
};

/// Serves all closed shapes and all lines.
class ShapeElementItemFactory : public ElementItemFactory
{
public:
    bool isSupportType(const QString& type) const override;
    ElementItem* createItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent) const override;
};

} // namespace ztcp
