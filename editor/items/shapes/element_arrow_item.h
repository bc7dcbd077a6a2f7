#pragma once

#include "editor/items/shapes/element_shape_item.h"

/// A block arrow with one control point: its x is where the head meets the shaft, its y one edge of the shaft. A
/// horizontal flip makes it point left.
class ElementArrowItem : public ElementShapeItem
{
    Q_OBJECT

public:
    static const QString kType;
    ElementArrowItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);

    virtual void updatePath();

    void updateFromElement() override;
    void onElementChanged(int kind, ztc::Property* property, const QVariant& value) override;
    void flip(bool horizontal) override;

protected:
    void onPointChanged(int index) override;
    void onGeometryChanged(const QRectF& now, const QRectF& before) override;
};

/// A double-headed arrow, which flipping leaves as it is.
class ElementBidirectionalArrowItem : public ElementArrowItem
{
    Q_OBJECT

public:
    static const QString kType;
    using ElementArrowItem::ElementArrowItem;

    void updatePath() override;
};
