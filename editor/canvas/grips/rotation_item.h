#pragma once

#include "editor/items/decorations/grip_style.h"
#include "editor/items/scene/item_types.h"

#include <QGraphicsItem>

#include <functional>
#include <utility>

class ElementItem;

/// The knob above a transform frame that turns its element. It reports the absolute rotation the drag asks for, in
/// degrees, snapped to the right angles within 5 degrees.
class RotationItem : public QGraphicsItem
{
public:
    /// (angle in degrees, finished).
    using Callback = std::function<void(double angle, bool finished)>;

    RotationItem(Callback callback, QGraphicsItem* parent = nullptr);

    void setTarget(ElementItem* target) { m_target = target; }
    ElementItem* target() const { return m_target; }
    void setPaintEnabled(bool enabled);
    bool isPressed() const { return m_pressed; }

    bool updateCursor(const QPointF& scenePos);
    bool internalUpdateCursor(const QPointF& localPos);
    /// The snapped and the raw angle that a drag to the point asks for.
    std::pair<double, double> calculateAngle(const QPointF& scenePos) const;

    int type() const override { return item_type::kRotation; }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    Callback m_callback;
    QCursor m_hoverCursor;
    QCursor m_pressedCursor;
    ElementItem* m_target = nullptr;
    QRectF m_rect{-4, -4, 8, 23};
    bool m_pressed = false;
    QPointF m_centre;
    QPointF m_pressPos;
    double m_startRotation = 0;
    bool m_rotated = false;
    bool m_paintEnabled = true;
};
