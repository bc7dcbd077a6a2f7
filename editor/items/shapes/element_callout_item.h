#pragma once

#include "editor/items/shapes/element_shape_item.h"

/// A rounded-rectangle callout. Points 0 and 1 span the body, 2 and 3 are where the pointer meets its border, 4 is
/// the pointer's tip.
class ElementRoundRectHintItem : public ElementShapeItem
{
    Q_OBJECT

public:
    static const QString kType;
    ElementRoundRectHintItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);

    virtual void updatePath();
    /// Snaps the pointer's base points onto the body's border; with `writeModel` they are stored too. True when a
    /// stored point moved.
    bool adjustControlPoints(bool writeModel);

    void updateFromElement() override;
    void onElementChanged(int kind, ztc::Property* property, const QVariant& value) override;
    /// Mirrors the points within the item's rectangle.
    void flip(bool horizontal) override;

protected:
    void onPointChanged(int index) override;
    void onGeometryChanged(const QRectF& now, const QRectF& before) override;
};

/// An elliptic callout, whose base points are not snapped.
class ElementCircleHintItem : public ElementRoundRectHintItem
{
    Q_OBJECT

public:
    static const QString kType;
    using ElementRoundRectHintItem::ElementRoundRectHintItem;

    void updatePath() override;

protected:
    void onGeometryChanged(const QRectF& now, const QRectF& before) override;
};
