#pragma once

#include "editor/items/effects/edit/effect_edit_item.h"

/// The end of a straight move: a translucent ghost of the element where the move ends, with an arrow from the
/// element. Dragging the ghost's centre moves the end point.
class LineMoveEffectEditItem : public EffectEditItem
{
    Q_OBJECT

public:
    /// Where a new line move ends, from the element.
    static constexpr QPoint kDefaultEnd{100, 0};

    LineMoveEffectEditItem(ElementItem* elementItem, Effect* effect, QGraphicsItem* parent = nullptr);

    void setRect(const QRectF& rect) override;
    void updateLayout() override;
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QRectF m_rect;
    QPointF m_lastScenePos;
    bool m_pressed = false;
};
