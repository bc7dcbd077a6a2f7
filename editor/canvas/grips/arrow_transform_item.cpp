/*
 * Ties one control point to point 0 of an arrow shape, in both directions. A drag passes from the
 * base class to moveControlPoint(), which places the control point and writes the shape;
 * updateFromTarget() brings the shape's point back to the frame.
 */
#include "editor/canvas/grips/arrow_transform_item.h"

#include "editor/document/elements/element.h"
#include "editor/items/decorations/control_point_item.h"
#include "editor/items/element/element_item.h"
#include "editor/items/shapes/element_arrow_item.h"

namespace {

// The head's point keeps this far from the frame's edges.
constexpr double kEdgeDistance = 8;

} // namespace

ArrowTransformItem::ArrowTransformItem(QGraphicsItem* parent)
    : ControlPointTransformItem(item_type::kArrowTransform, parent)
    , m_point(addControlPoint(10))
{}

bool ArrowTransformItem::accepts(const ElementItem& target) const
{
    const QString type = target.element()->type();
    return type == ElementArrowItem::kType || type == ElementBidirectionalArrowItem::kType;
}

// Tests each axis by itself. In a 100 by 40 frame at the origin, x may run from 8 to 92, or to 50
// for a two-headed arrow, and y from 20 to 32. A pointer at (95, 25) therefore yields AxisY alone.
int ArrowTransformItem::checkControlPoint(ControlPointItem*, const QPointF& scenePos)
{
    if (!target())
        return 0;
    const QRectF r = frameRect();
    const QPointF p = mapFromScene(scenePos);
    const bool bidirectional = target()->element()->type() == ElementBidirectionalArrowItem::kType;
    const double rightLimit = bidirectional ? r.x() + r.width() / 2 : r.x() + r.width() - kEdgeDistance;
    int axes = 0;
    if (p.x() >= r.x() + kEdgeDistance && p.x() <= rightLimit)
        axes |= ControlPointItem::AxisX;
    if (p.y() >= r.y() + r.height() / 2 && p.y() <= r.y() + r.height() - kEdgeDistance)
        axes |= ControlPointItem::AxisY;
    return axes;
}

void ArrowTransformItem::moveControlPoint(ControlPointItem* point, QPointF, QPointF candidate, QPointF& reference,
                                          const QPointF& now)
{
    point->setPos(candidate);
    // The next step is then measured from this pointer position.
    reference = now;
    if (shapePointCount() >= 1)
        writeShapePoint(0, candidate);
    setTransformed();
}

void ArrowTransformItem::updateFromTarget()
{
    TransformItem::updateFromTarget();
    // A pressed point is left alone, as the drag places it. The count check must come before
    // shapePointInFrame(), which needs an existing shape and index.
    if (target() && !m_point->isPressed() && shapePointCount() >= 1)
        m_point->setPos(shapePointInFrame(0));
}
