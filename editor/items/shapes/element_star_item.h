#pragma once

#include "editor/items/shapes/element_shape_item.h"

/// A five-pointed star. Its two points carry parameters in per mille, not positions: the y of point 0 is the star's
/// height over the rectangle's, the y of point 1 the inner vertices' distance over the outer ones'. They are never
/// rescaled.
class ElementStarItem : public ElementShapeItem
{
    Q_OBJECT

public:
    static const QString kType;
    ElementStarItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);

    void updatePath();

    double starHeightPercent() const;
    double starHeight() const;
    double starRadius() const;
    QPointF starCenterPoint() const;
    /// The inner vertex below the centre.
    QPointF controlPoint() const;
    double controlPointPercent() const;

    void updateFromElement() override;
    void onElementChanged(int kind, ztc::Property* property, const QVariant& value) override;
    void flip(bool horizontal) override;

protected:
    void onPointChanged(int index) override;
    void onGeometryChanged(const QRectF& now, const QRectF& before) override;

private:
    bool hasParameters() const { return polygon().size() >= 2; }
};
