#pragma once

#include "editor/items/decorations/grip_style.h"
#include "editor/items/scene/item_types.h"

#include <QGraphicsItem>

#include <functional>

class ElementItem;

/// One square size handle of a transform frame, or a point handle of a line. Its index is the handle's place on the
/// frame (0 to 7, clockwise from the top-left corner) or the line's point index.
class SizeItem : public QGraphicsItem
{
public:
    /// (index, last position, new position, modifiers, finished), scene coordinates.
    using Callback =
        std::function<void(int index, QPointF& last, const QPointF& now, Qt::KeyboardModifiers, bool finished)>;
    using PressCallback = std::function<void(const QPointF& scenePos)>;

    SizeItem(int index, Callback callback, QGraphicsItem* parent = nullptr);

    int index() const { return m_index; }
    void setTarget(ElementItem* target) { m_target = target; }
    ElementItem* target() const { return m_target; }
    void setPressCallback(PressCallback callback) { m_pressCallback = std::move(callback); }
    void setPaintEnabled(bool enabled);
    bool isPressed() const { return m_pressed; }

    /// Shows the resize cursor that suits the handle's place on the turned frame.
    bool updateCursor(const QPointF& scenePos);

    int type() const override { return item_type::kSize; }
    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    Callback m_callback;
    PressCallback m_pressCallback;
    int m_index;
    ElementItem* m_target = nullptr;
    QRectF m_rect{-3, -3, 6, 6};
    bool m_pressed = false;
    QPointF m_pressPos;
    QPointF m_lastPos;
    bool m_moved = false;
    bool m_paintEnabled = true;
};
