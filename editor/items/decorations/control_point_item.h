#pragma once

#include "editor/items/decorations/grip_style.h"
#include "editor/items/scene/item_types.h"

#include <QGraphicsEllipseItem>

#include <functional>

/// A round green handle that edits a control point of a shape (or a point of a motion path). The check callback says
/// along which axes the point may follow the mouse; the moved callback applies the step.
class ControlPointItem : public QGraphicsEllipseItem
{
public:
    enum Axis { AxisX = 1, AxisY = 2 };

    /// The axes (a combination of Axis) along which the point may move when the mouse is at the scene position.
    using CheckCallback = std::function<int(ControlPointItem*, const QPointF& scenePos)>;
    /// (point, reference, new position, finished), scene coordinates. The owner advances the reference by the step it
    /// applied, so that the next step is measured from where the point really is.
    using MovedCallback = std::function<void(ControlPointItem*, QPointF& reference, const QPointF& now, bool finished)>;

    ControlPointItem(CheckCallback check, MovedCallback moved, const QRectF& rect, QGraphicsItem* parent = nullptr);

    void setPaintEnabled(bool enabled);
    bool isPressed() const { return m_pressed; }
    QPointF calculateOffset(QGraphicsSceneMouseEvent* event);

    int type() const override { return item_type::kControlPoint; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    CheckCallback m_check;
    MovedCallback m_moved;
    bool m_pressed = false;
    QPointF m_pressPos;
    QPointF m_reference;
    bool m_hasMoved = false;
    bool m_paintEnabled = true;
};
