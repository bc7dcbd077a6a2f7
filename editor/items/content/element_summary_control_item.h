#pragma once

#include "editor/items/element/element_item.h"

/// A summary control. Its texts, pictures and buttons are element items of their own; this item only shows or hides
/// the accuracy children and moves the relearn children below them. It can be neither resized nor rotated, and it
/// swallows clicks.
class ElementSummaryControlItem : public ElementItem
{
    Q_OBJECT

public:
    static const QString kType;
    ElementSummaryControlItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);

    void setAccuracyVisible(bool visible);

    void onElementChanged(int kind, ztc::Property* property, const QVariant& value) override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
};
