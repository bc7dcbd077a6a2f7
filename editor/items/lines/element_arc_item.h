#pragma once

#include "editor/items/lines/element_line_base_item.h"

#include <QPainterPath>

/// An arc: a smooth cubic curve through its three points, start, through-point and end.
class ElementArcItem : public ElementLineBaseItem
{
    Q_OBJECT

public:
    static const QString kType;
    ElementArcItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);

    const QPainterPath& path() const { return m_path; }
    /// Keeps the curve as it is with fewer than three points.
    void updatePath();

    void updateFromElement() override;
    void onElementChanged(int kind, ztc::Property* property, const QVariant& value) override;

protected:
    void onPointChanged(int index) override;
    void onGeometryChanged(const QRectF& now, const QRectF& before) override;

private:
    QPainterPath m_path;
};

class ElementOneArrowArcItem : public ElementArcItem
{
    Q_OBJECT
public:
    static const QString kType;
    using ElementArcItem::ElementArcItem;
};

class ElementTwoArrowArcItem : public ElementArcItem
{
    Q_OBJECT
public:
    static const QString kType;
    using ElementArcItem::ElementArcItem;
};
