/*
 * Edits a star's inner radius by dragging one point below the centre, and stretches the element's
 * rectangle when that point needs more height. updateFromTarget caches the centre, height and
 * radius that the drag code reads, so it has to run before a drag and after each change of the
 * rectangle.
 */
#include "editor/canvas/grips/star_transform_item.h"

#include "editor/document/elements/element.h"
#include "editor/items/decorations/control_point_item.h"
#include "editor/items/element/element_item.h"
#include "editor/items/shapes/element_star_item.h"

namespace {

// The inner point may be dragged this far below the outer radius before it stops following.
constexpr double kCheckReach = 100;
// Star parameters are stored in per mille.
constexpr double kPerMille = 1000;

} // namespace

StarTransformItem::StarTransformItem(QGraphicsItem* parent)
    : ControlPointTransformItem(item_type::kStarTransform, parent)
    , m_point(addControlPoint(10))
{}

bool StarTransformItem::accepts(const ElementItem& target) const
{
    return target.element()->type() == ElementStarItem::kType;
}

int StarTransformItem::checkControlPoint(ControlPointItem*, const QPointF& scenePos)
{
    const QPointF p = mapFromScene(scenePos);
    // With the centre at y 50 and a radius of 40, y from 50 to 190 is accepted; elsewhere the
    // result is 0, no axis.
    return p.y() >= m_centre.y() && p.y() <= m_centre.y() + m_radius + kCheckReach ? ControlPointItem::AxisY : 0;
}

void StarTransformItem::moveControlPoint(ControlPointItem* point, QPointF delta, QPointF candidate, QPointF& reference,
                                         const QPointF&)
{
    const double rel = candidate.y() - m_centre.y();
    if (rel > m_radius) {
        candidate.setY(m_centre.y() + m_radius);
        // The step is cut to match the limited point, so that reference advances just as far down
        // as the point does.
        delta.setY(candidate.y() - point->pos().y());
    }
    if (delta.y() == 0)
        return;
    point->setPos(candidate);
    reference += delta;
    if (shapePointCount() < 2 || m_radius <= 0)
        return;
    writeShapeValue(1, QPointF(0, kPerMille * rel / m_radius), false);
    ElementItem* item = target();
    const double span = rel + m_radius;
    QRectF rect = item->rect();
    if (m_height < span) {
        // With a height of 60 and a span of 70 the stored value is about 857 and the rectangle
        // grows to 70.
        writeShapeValue(0, QPointF(0, kPerMille * m_height / span), true);
        rect.setHeight(span);
    } else if (m_height > span) {
        writeShapeValue(0, QPointF(0, kPerMille), true);
        rect.setHeight(m_height);
    } else {
        setTransformed();
        return;
    }
    item->setRect(rect, true, true, true);
    updateFromTarget();
    setTransformed();
}

void StarTransformItem::updateFromTarget()
{
    TransformItem::updateFromTarget();
    auto* star = qobject_cast<ElementStarItem*>(shapeItem());
    if (!star)
        return;
    m_point->setPos(star->controlPoint());
    m_centre = star->starCenterPoint();
    m_height = star->starHeight();
    m_radius = star->starRadius();
}
