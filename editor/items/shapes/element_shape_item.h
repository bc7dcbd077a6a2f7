#pragma once

#include "editor/items/shapes/element_paint_item.h"

#include <QPainterPath>

class ElementShapeContentItem;

/// A closed shape. Its content item paints it; before a save the shape is rendered into the picture that the player
/// shows.
class ElementShapeItem : public ElementPaintItem
{
    Q_OBJECT

public:
    ElementShapeItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);

    ElementShapeContentItem* contentItem() const { return m_content; }
    QBrush brush() const;
    QPen pen() const;
    int roundRadius() const;
    /// The outline that arrows, stars and callouts build from their points; empty for the other shapes.
    const QPainterPath& path() const;

    void updateFromElement() override;
    void onElementChanged(int kind, ztc::Property* property, const QVariant& value) override;
    void beginToSave() override;
    /// The shape with its whole outline: the element's size grown by the thickness on every side.
    QPixmap grab() override;
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QGraphicsItem* originalContentItem() const override;
    void setPath(const QPainterPath& path);

private:
    ElementShapeContentItem* m_content;
};

/// The shapes that the content item paints from the rectangle alone.
class ElementRectItem : public ElementShapeItem
{
    Q_OBJECT
public:
    static const QString kType;
    using ElementShapeItem::ElementShapeItem;
};

class ElementRoundRectItem : public ElementShapeItem
{
    Q_OBJECT
public:
    static const QString kType;
    using ElementShapeItem::ElementShapeItem;
};

class ElementCircleItem : public ElementShapeItem
{
    Q_OBJECT
public:
    static const QString kType;
    using ElementShapeItem::ElementShapeItem;
};

class ElementTriangleItem : public ElementShapeItem
{
    Q_OBJECT
public:
    static const QString kType;
    using ElementShapeItem::ElementShapeItem;
};
