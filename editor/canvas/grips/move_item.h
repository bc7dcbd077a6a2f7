#pragma once

#include "editor/items/decorations/grip_style.h"
#include "editor/items/scene/item_types.h"

#include <QColor>
#include <QCursor>
#include <QGraphicsItem>

#include <functional>

class ElementItem;

/// The area of a transform frame that drags its element. It reports each step of a left-button drag to its owner, which
/// moves the element; outside the area rectangle (the view, in screen coordinates) the drag is refused and the element
/// stays. Presses on an interactive part of the element (a check box, a video's controls) are left to the element.
class MoveItem : public QGraphicsItem
{
public:
    /// (press position, last position, new position, modifiers, finished), scene coordinates. The owner advances the
    /// last position.
    using Callback =
        std::function<void(QPointF& press, QPointF& last, const QPointF& now, Qt::KeyboardModifiers, bool finished)>;

    explicit MoveItem(QGraphicsItem* parent = nullptr);
    MoveItem(Callback callback, QGraphicsItem* parent = nullptr);

    void setTarget(ElementItem* target) { m_target = target; }
    ElementItem* target() const { return m_target; }
    /// Screen coordinates; narrower than 5 means no limit.
    void setAreaRect(const QRectF& rect) { m_areaRect = rect; }
    /// The element's outline in frame coordinates; the hit area grows by the target's content margins.
    void setRect(const QRectF& rect);
    QRectF rect() const { return m_rect; }
    void setColor(const QColor& color);
    void setPaintEnabled(bool enabled);
    bool isPaintEnabled() const { return m_paintEnabled; }
    void setViewScale(double scale) { m_viewScale = scale; }
    bool isPressed() const { return m_pressed; }
    /// Forgets a drag under way, as when the element goes into another mode.
    void resetPress();

    /// Shows the cursor for the point; false when the point is outside the area.
    bool updateCursor(const QPointF& scenePos);

    int type() const override { return item_type::kMove; }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void margins(double& left, double& top, double& right, double& bottom) const;

    QColor m_color = grip_style::kHandleColor;
    ElementItem* m_target = nullptr;
    QRectF m_areaRect;
    Callback m_callback;
    QCursor m_moveCursor;
    QCursor m_refusedCursor;
    QRectF m_rect{0, 0, 100, 100};
    bool m_pressed = false;
    QPointF m_pressPos;
    QPointF m_lastPos;
    bool m_moved = false;
    bool m_paintEnabled = true;
    double m_viewScale = 1.0;
};
