#pragma once

#include "editor/canvas/grips/transform_item.h"

#include <QList>

class ControlPointItem;
class ElementPaintItem;

/// A standard frame with green control points that edit a shape's own points (a star's inner radius, a callout's
/// pointer, a bracket's curl, an arrow's head). A drag of a control point is announced as a points transform (45).
class ControlPointTransformItem : public TransformItem
{
    Q_OBJECT

public:
    ControlPointTransformItem(int type, QGraphicsItem* parent = nullptr);

    bool isTransforming() const override;
    void setTarget(ElementItem* target) override;
    void setViewScale(double scale) override;

    /// The axes (ControlPointItem::Axis) along which the point may follow the pointer at the scene position.
    virtual int checkControlPoint(ControlPointItem* point, const QPointF& scenePos) = 0;
    void onControlPointMoved(ControlPointItem* point, QPointF& reference, const QPointF& now, bool finished);

    const QList<ControlPointItem*>& controlPoints() const { return m_controlPoints; }
    bool isControlPointHandling() const;

protected:
    ControlPointItem* addControlPoint(double zValue);
    /// Whether this frame serves the target's kind.
    virtual bool accepts(const ElementItem& target) const = 0;
    /// Applies a step `delta` of the point, whose unconstrained new place is `candidate` (frame coordinates).
    virtual void moveControlPoint(ControlPointItem* point, QPointF delta, QPointF candidate, QPointF& reference,
                                  const QPointF& now) = 0;
    void onStateChanged(State now, State before) override;

    /// The shape item whose points are edited: the target, or the main item of its shown state; null when the target
    /// shows a state without one.
    ElementPaintItem* shapeItem() const;
    /// Shape point `index` of the shape item, in frame coordinates.
    QPointF shapePointInFrame(int index) const;
    /// Writes shape point `index` at a frame point, through the shape item into the element.
    void writeShapePoint(int index, const QPointF& framePoint, bool notify = true);
    /// Writes shape point `index` as it stands, for shapes whose points carry parameters rather than positions.
    void writeShapeValue(int index, const QPointF& value, bool notify);
    int shapePointCount() const;
    /// Whether the target is turned upside down, so that a step goes the other way on the frame.
    bool isReversed() const;

private:
    QList<ControlPointItem*> m_controlPoints;
};
