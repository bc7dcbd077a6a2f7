#pragma once

#include "editor/canvas/grips/abstract_transform_item.h"
#include "editor/canvas/grips/snapped_move.h"
#include "editor/items/decorations/grip_style.h"
#include "editor/items/scene/item_types.h"

#include <QList>

class ElementPaintItem;
class SizeItem;

/// The frame of a line or an arc: one handle per point, and a drag anywhere on the line's box moves it. With Shift, the
/// end of a straight line keeps the line's direction, snapping to horizontal and vertical.
class PolygonTransformItem : public AbstractTransformItem
{
    Q_OBJECT

public:
    explicit PolygonTransformItem(QGraphicsItem* parent = nullptr);

    bool isTransforming() const override;
    void setTarget(ElementItem* target) override;
    void setViewScale(double scale) override;
    void updateCursor(const QPointF& scenePos) override;
    void updateFromTarget() override;
    QRectF boundingRect() const override { return m_boundingRect; }

    /// The line item whose points are edited: the target, or the main item of its shown state.
    ElementPaintItem* elementItem() const;
    void showPoints();
    void hidePoints();
    /// Moves point `index` to a frame point, constrained by Shift on a straight line.
    void setPoint(int index, const QPointF& framePoint);
    void setPaintItems(bool paint);
    bool resizeTarget(int index, QPointF& from, const QPointF& to, Qt::KeyboardModifiers modifiers);

    const QList<SizeItem*>& pointHandles() const { return m_handles; }

protected:
    void onStateChanged(State now, State before) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void onSizeItemMoved(int index, QPointF& last, const QPointF& now, Qt::KeyboardModifiers modifiers, bool finished);
    void onMoveStarted(const QPointF& scenePos);
    void onShiftChanged(bool held);
    QPointF constrained(const QPointF& point) const;

    QRectF m_boundingRect{0, 0, 1, 1};
    QList<SizeItem*> m_handles;
    bool m_pressed = false;
    QPointF m_lastPos;
    bool m_straightLine = false;
    bool m_shiftHeld = false;
    QPointF m_dragPoint;
    int m_currentIndex = -1;
    QPointF m_shiftAnchor;
    int m_startIndex = -1;
    SnappedMove m_snappedMove;
    double m_viewScale = 1.0;
};
