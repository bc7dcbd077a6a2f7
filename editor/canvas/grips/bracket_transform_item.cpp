/*
 * Keeps a bracket's two control points within limits that depend on each other and copies their
 * heights into points 0 and 1 of the shape. All limits are worked out in frame coordinates, inside
 * the target's margins, and converted to the shape's own just before writing.
 */
#include "editor/canvas/grips/bracket_transform_item.h"

#include "editor/document/elements/element.h"
#include "editor/items/decorations/control_point_item.h"
#include "editor/items/element/element_item.h"
#include "editor/items/lines/element_line_base_item.h"
#include "editor/items/shapes/element_paint_item.h"

#include <algorithm>

BracketTransformItem::BracketTransformItem(QGraphicsItem* parent)
    : ControlPointTransformItem(item_type::kBracketTransform, parent)
    , m_curl(addControlPoint(10))
    , m_tip(addControlPoint(10))
{}

bool BracketTransformItem::accepts(const ElementItem& target) const
{
    return target.element()->type() == ElementBracketItem::kType;
}

int BracketTransformItem::checkControlPoint(ControlPointItem*, const QPointF&)
{
    return target() ? ControlPointItem::AxisY : 0;
}

void BracketTransformItem::moveControlPoint(ControlPointItem* point, QPointF, QPointF candidate, QPointF& reference,
                                            const QPointF&)
{
    double left, top, right, bottom;
    target()->contentsMargin(left, top, right, bottom);
    const double upper = frameRect().top() + top;
    const double lower = frameRect().top() + frameRect().height() - bottom;
    const QPointF current = point->pos();
    double y = candidate.y();
    if (point == m_curl) {
        const double tip = m_tip->pos().y();
        // The curl may take half the distance from the tip to its nearer end. With limits 0 and
        // 100, a tip at 50 allows 0 to 25, and a tip at 80 allows 0 to 10. The outer max keeps the
        // range valid for clamp() when the tip lies beyond a limit.
        y = std::clamp(y, upper, std::max(upper, upper + std::min(tip - upper, lower - tip) / 2));
    } else {
        const double curl = 2 * (m_curl->pos().y() - upper);
        // When the limits cross, the upper one wins.
        y = std::max(upper + curl, std::min(y, lower - curl));
    }
    const QPointF moved(current.x(), y);
    // Advances by the distance really moved, not by the pointer's.
    reference += moved - current;
    point->setPos(moved);
    if (ElementPaintItem* shape = shapeItem()) {
        const int index = point == m_curl ? 0 : 1;
        if (index < shape->polygon().size()) {
            const QPointF present = shape->polygon().at(index);
            const QPointF inShape = shape->mapFromScene(mapToScene(moved));
            // The shape's own x is kept, so a vertical drag cannot shift the point sideways.
            shape->setPoint(index, QPointF(present.x(), inShape.y()), true);
        }
    }
    setTransformed();
}

void BracketTransformItem::updateFromTarget()
{
    TransformItem::updateFromTarget();
    // While either point is held neither is reset, since each one's limits are read from the
    // other's position.
    if (!target() || isControlPointHandling() || shapePointCount() < 2)
        return;
    m_curl->setPos(shapePointInFrame(0));
    m_tip->setPos(shapePointInFrame(1));
}
