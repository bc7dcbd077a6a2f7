#pragma once

#include <QGraphicsItem>

class ElementItem;

/// The frame around an element that another panel points at, 6 page units outside it and 4 wide, so that it grows
/// with the zoom. A top-level scene item that the element component places and turns with the element.
class ElementHighlightItem : public QGraphicsItem
{
public:
    ElementHighlightItem(ElementItem* item, QGraphicsItem* parent = nullptr);

    /// Also turns the item about the rectangle's centre.
    void setRect(const QRectF& rect);
    void setSize(const QSizeF& size);
    const QRectF& rect() const { return m_rect; }
    void setSceneScale(double scale) { m_sceneScale = scale; }

    /// The integer rectangle that paint() outlines.
    QRect outlineRect() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QRectF m_rect;
    ElementItem* m_elementItem;
    double m_sceneScale = 1.0;
};
