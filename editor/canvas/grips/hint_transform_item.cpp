/*
 * Edits shape points 2 to 4 of a callout through three control points. checkControlPoint turns a
 * pointer position into the axes open to a point, and moveControlPoint applies a step, putting the
 * two base points back onto the body's outline and taking the tip's place as it comes. Both treat
 * rounded rectangles and ellipses differently, by the target's type. A control point is known by
 * its index in m_points, which is also its distance from shape point 2, so the order of that array
 * must match the shape's points.
 */
#include "editor/canvas/grips/hint_transform_item.h"

#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/items/decorations/control_point_item.h"
#include "editor/items/element/element_item.h"
#include "editor/items/element/item_util.h"
#include "editor/items/shapes/element_callout_item.h"
#include "editor/items/shapes/element_shape_item.h"

#include <algorithm>
#include <cmath>

namespace {

// The tip may come this close to the ellipse before it stops following.
constexpr double kEllipseReach = 4;
// An index into m_points, not a shape point number: the tip is written to shape point 2 + 2 = 4.
constexpr int kTipPoint = 2;

} // namespace

HintTransformItem::HintTransformItem(QGraphicsItem* parent)
    : ControlPointTransformItem(item_type::kHintTransform, parent)
{
    for (int i = 0; i < int(m_points.size()); ++i)
        m_points[i] = addControlPoint(100 + i);
}

bool HintTransformItem::accepts(const ElementItem& target) const
{
    return element_util::isShapeType(target.element()->type());
}

bool HintTransformItem::isRoundRect() const
{
    return target() && target()->element()->type() == ElementRoundRectHintItem::kType;
}

int HintTransformItem::indexOf(const ControlPointItem* point) const
{
    return int(std::find(m_points.begin(), m_points.end(), point) - m_points.begin());
}

QRectF HintTransformItem::bodyRect() const
{
    const QPointF topLeft = shapePointInFrame(0);
    return QRectF(topLeft, shapePointInFrame(1) - topLeft);
}

int HintTransformItem::checkRoundRect(int index, const QRectF& body, const QPointF& p) const
{
    if (index == kTipPoint)
        return body.contains(p) ? 0 : ControlPointItem::AxisX | ControlPointItem::AxisY;
    // Each axis is tested alone, with the other coordinate taken from the body's centre. For a
    // body from (0, 0) to (100, 60) and a pointer at (120, 30), the x test fails and the y test
    // holds, so a base point may go on along Y only.
    int axes = 0;
    if (body.contains(QPointF(p.x(), body.center().y())))
        axes |= ControlPointItem::AxisX;
    if (body.contains(QPointF(body.center().x(), p.y())))
        axes |= ControlPointItem::AxisY;
    return axes;
}

int HintTransformItem::checkEllipse(int index, const QRectF& body, const QPointF& p)
{
    // The width may be negative, so the sides are put in order for the comparisons and for the
    // clamp, which needs its lower bound first.
    const double left = std::min(body.x(), body.x() + body.width());
    const double right = std::max(body.x(), body.x() + body.width());
    double y1 = 0, y2 = 0;
    if (index == kTipPoint) {
        if (!(p.x() > left && p.x() < right))
            return ControlPointItem::AxisX | ControlPointItem::AxisY;
        item_util::ellipsePointY(body, p.x(), y1, y2);
        return p.y() < y1 - kEllipseReach || p.y() > y2 + kEllipseReach
                   ? ControlPointItem::AxisX | ControlPointItem::AxisY
                   : 0;
    }
    int axes = 0;
    if (p.x() >= left && p.x() <= right)
        axes |= ControlPointItem::AxisX;
    // Beyond the sides a vertical line misses the ellipse, so the crossings are taken at the
    // nearer side; AxisY can then still be granted there.
    item_util::ellipsePointY(body, std::clamp(p.x(), left, right), y1, y2);
    if (p.y() >= y1 - kEllipseReach && p.y() <= y2 + kEllipseReach)
        axes |= ControlPointItem::AxisY;
    return axes;
}

int HintTransformItem::checkControlPoint(ControlPointItem* point, const QPointF& scenePos)
{
    if (shapePointCount() < kShapePointCount)
        return 0;
    const QRectF body = bodyRect();
    const QPointF p = mapFromScene(scenePos);
    const int index = indexOf(point);
    return isRoundRect() ? checkRoundRect(index, body, p) : checkEllipse(index, body, p);
}

QPointF HintTransformItem::ontoOutline(const QRectF& body, const QPointF& candidate) const
{
    if (isRoundRect()) {
        QPointF result = candidate;
        const auto* shape = qobject_cast<const ElementShapeItem*>(shapeItem());
        item_util::ellipsePoint(body, shape ? shape->roundRadius() : 0, candidate, result);
        return result;
    }
    QPointF result(std::clamp(candidate.x(), body.x(), body.x() + body.width()), candidate.y());
    double y1 = 0, y2 = 0;
    item_util::ellipsePointY(body, result.x(), y1, y2);
    // The half of the body that holds the candidate picks the crossing: with a centre at y = 30, a
    // candidate at y = 40 takes y2.
    result.setY(candidate.y() > body.center().y() ? y2 : y1);
    return result;
}

void HintTransformItem::moveControlPoint(ControlPointItem* point, QPointF delta, QPointF candidate, QPointF& reference,
                                         const QPointF&)
{
    const int index = indexOf(point);
    if (index != kTipPoint && shapePointCount() >= kShapePointCount)
        candidate = ontoOutline(bodyRect(), candidate);
    if (std::abs(delta.x()) > 0.1 || std::abs(delta.y()) > 0.1) {
        reference += delta;
        point->setPos(candidate);
        writeShapePoint(kFirstEditedPoint + index, candidate);
        if (index == kTipPoint) {
            // The tip may have grown the shape.
            TransformItem::updateFromTarget();
            // Called outright because this class's updateFromTarget skips the layout while a
            // control point is being dragged.
            layoutControlPoints();
        }
    }
    setTransformed();
}

void HintTransformItem::layoutControlPoints()
{
    if (shapePointCount() < kShapePointCount)
        return;
    for (int i = 0; i < int(m_points.size()); ++i)
        m_points[i]->setPos(shapePointInFrame(kFirstEditedPoint + i));
}

void HintTransformItem::updateFromTarget()
{
    TransformItem::updateFromTarget();
    if (target() && !isControlPointHandling())
        layoutControlPoints();
}
