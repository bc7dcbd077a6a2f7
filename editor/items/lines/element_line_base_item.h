#pragma once

#include "editor/items/shapes/element_paint_item.h"

class ElementLineBaseContentItem;

/// An open line or arc. Its content item paints it; before a save the line is rendered into the picture that the
/// player shows.
class ElementLineBaseItem : public ElementPaintItem
{
    Q_OBJECT

public:
    ElementLineBaseItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);

    ElementLineBaseContentItem* contentItem() const { return m_content; }
    QPen pen() const;
    QPen& penRef();

    void updateFromElement() override;
    void onElementChanged(int kind, ztc::Property* property, const QVariant& value) override;
    void beginToSave() override;
    /// The line with its whole stroke: the element's size grown by pen width and thickness on every side.
    QPixmap grab() override;
    QRectF boundingRect() const override;

protected:
    QGraphicsItem* originalContentItem() const override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    ElementLineBaseContentItem* m_content;
};

/// A straight line between its first and last points; a new rectangle puts them on its corners.
class ElementLineItem : public ElementLineBaseItem
{
    Q_OBJECT

public:
    static const QString kType;
    using ElementLineBaseItem::ElementLineBaseItem;

protected:
    void onGeometryChanged(const QRectF& now, const QRectF& before) override;
};

/// The open "[" drawn from the rectangle alone.
class ElementLineSegmentItem : public ElementLineBaseItem
{
    Q_OBJECT
public:
    static const QString kType;
    using ElementLineBaseItem::ElementLineBaseItem;
};

/// The straight lines with heads or dots, whose bounds leave room for them.
class ElementHeadedLineItem : public ElementLineBaseItem
{
    Q_OBJECT
public:
    using ElementLineBaseItem::ElementLineBaseItem;
    QRectF boundingRect() const override;
};

class ElementOneArrowLineItem : public ElementHeadedLineItem
{
    Q_OBJECT
public:
    static const QString kType;
    using ElementHeadedLineItem::ElementHeadedLineItem;
};

class ElementTwoArrowLineItem : public ElementHeadedLineItem
{
    Q_OBJECT
public:
    static const QString kType;
    using ElementHeadedLineItem::ElementHeadedLineItem;
};

class ElementOneSegmentLineItem : public ElementHeadedLineItem
{
    Q_OBJECT
public:
    static const QString kType;
    using ElementHeadedLineItem::ElementHeadedLineItem;
};

class ElementTwoSegmentLineItem : public ElementHeadedLineItem
{
    Q_OBJECT
public:
    static const QString kType;
    using ElementHeadedLineItem::ElementHeadedLineItem;
};

/// A bracket: P0 is where the top hook meets the spine, P1 the tip. A point edit writes only that point, rounded.
class ElementBracketItem : public ElementLineBaseItem
{
    Q_OBJECT

public:
    static const QString kType;
    ElementBracketItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);

protected:
    void onPointChanged(int index) override;
};
