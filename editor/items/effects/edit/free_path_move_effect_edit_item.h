#pragma once

#include "editor/items/effects/edit/effect_edit_item.h"

#include <QList>

class ControlPointItem;

/// A free path: drawn once, point by point with clicks and drags, and then shaped by dragging its points. The item
/// stays at the scene's origin, so its coordinates are the scene's. The points are offsets of the element from its
/// place, as the model stores them (truncated there). Drawing the path is one undo step, and so is each drag of a
/// point.
class FreePathMoveEffectEditItem : public EffectEditItem
{
    Q_OBJECT

public:
    FreePathMoveEffectEditItem(ElementItem* elementItem, Effect* effect, QGraphicsItem* parent = nullptr);

    bool isDrawing() const { return m_drawing; }
    const QList<ControlPointItem*>& controlPoints() const { return m_controlPoints; }

    void setRect(const QRectF& rect) override;
    /// Starts drawing when the path has no point yet.
    void beginToEdit() override;
    /// Ends drawing and stores the drawn points, or the drag of a point under way.
    void endEdit() override;
    void updateItems() override;
    void updateLayout() override;
    bool hitInteractiveArea(const QPointF& point) const override;
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    /// Takes the path from the model, with a control point for each of its points.
    void loadPoints();
    /// Stores the drawn points, within the edit's step, and shows a handle for each.
    void endDrawing();
    void showControlPoints();
    void onControlPointMoved(ControlPointItem* item, QPointF& lastScenePos, const QPointF& scenePos, bool finished);
    /// Where the point of an offset lies in the scene: the element's place plus the offset plus half its size.
    QPointF origin() const;
    QPointF offsetOf(const QPointF& scenePos) const;
    /// Everything that is painted, with room for the pen and the start dot.
    QRectF paintedRect() const;
    void addPoint(const QPointF& scenePos);

    QRectF m_rect;
    QList<QPointF> m_points;
    bool m_drawing = false;
    QPointF m_pressScenePos;
    bool m_mousePressed = false;
    QPointF m_mouseScenePos;
    QList<ControlPointItem*> m_controlPoints;
};
