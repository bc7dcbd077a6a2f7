#pragma once

#include "editor/canvas/grips/abstract_transform_item.h"
#include "editor/canvas/grips/snapped_move.h"
#include "editor/items/decorations/grip_style.h"
#include "editor/items/scene/item_types.h"

#include <QSizeF>

#include <array>

class MoveItem;
class RotationItem;
class SizeItem;

/// The standard transform frame: eight size handles, a rotation knob above the top edge and a move area over the
/// element. It moves (with snapping, and Shift locking the axis), resizes (Shift on a corner keeps the ratio) and
/// rotates its target, and announces each step so that the view can transform the rest of the selection with it.
class TransformItem : public AbstractTransformItem
{
    Q_OBJECT

public:
    static constexpr int kHandleCount = 8;
    /// A frame for a kept ratio refuses a step that makes the shorter side smaller than this.
    static constexpr double kMinimumKeptSide = 15;

    explicit TransformItem(int type = item_type::kTransform, QGraphicsItem* parent = nullptr);

    bool isTransforming() const override;
    void setTarget(ElementItem* target) override;
    void setAreaRect(const QRectF& rect) override;
    void setViewScale(double scale) override;
    void updateCursor(const QPointF& scenePos) override;
    void resetState() override;
    void updateFromTarget() override;
    QRectF boundingRect() const override { return m_frameRect; }

    /// Resizes this frame's target as the handle of another frame was dragged; false when the step was refused.
    bool resizeTarget(int handle, const QPointF& from, const QPointF& to, Qt::KeyboardModifiers modifiers);
    /// The target's new local rectangle for a drag of a handle between two scene points.
    QRectF calcTargetNewRect(int handle, const QPointF& from, const QPointF& to, Qt::KeyboardModifiers modifiers);
    /// The rectangle `rect` with the handle moved by `delta` (local), within the size limits (at least 9).
    static QRectF calcTargetNewRect(int handle, const QPointF& delta, const QRectF& rect, bool keepRatio, double ratio,
                                    const QSizeF& minimumSize, const QSizeF& maximumSize);
    /// The direction of p - q in degrees, 0 to below 360, with the y axis pointing down.
    static double calcTargetMoveAngle(const QPointF& p, const QPointF& q);

    void layoutItems();
    void setPaintItems(bool paint);
    void setAlpha(double alpha);

    QRectF frameRect() const { return m_frameRect; }
    MoveItem* moveArea() const { return m_moveArea; }
    RotationItem* rotationHandle() const { return m_rotationHandle; }
    SizeItem* sizeHandle(int index) const { return m_sizeHandles[index]; }

protected:
    void onStateChanged(State now, State before) override;

    void onMove(QPointF& press, QPointF& last, const QPointF& now, Qt::KeyboardModifiers modifiers, bool finished);
    void onResize(int handle, QPointF& last, const QPointF& now, Qt::KeyboardModifiers modifiers, bool finished);
    void onRotate(double angle, bool finished);

    /// The item measured for the frame: the target, or the main item of its shown state.
    ElementItem* measuredItem() const;

private:
    /// Shift's axis lock; returns the step it leaves.
    QPointF lockAxis(const QPointF& delta, const QPointF& now, const QRectF& bounds);

    QRectF m_frameRect{0, 0, 1, 1};
    // The handles have not been placed for the current target yet.
    bool m_layoutStale = true;
    RotationItem* m_rotationHandle;
    std::array<SizeItem*, kHandleCount> m_sizeHandles{};
    MoveItem* m_moveArea;
    Qt::KeyboardModifiers m_cachedModifiers;
    double m_cachedRatio = 1.0;
    bool m_resized = false;
    int m_axisLock = 0;
    SnappedMove m_snappedMove;
};
