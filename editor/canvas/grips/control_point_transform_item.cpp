/*
 * Gives a transform frame draggable control points and the helpers that carry them to and from the
 * target's shape. A point reports its drag through callbacks; onControlPointMoved() handles
 * announcement, state and direction, then leaves the actual move to the subclass's
 * moveControlPoint(). Frame and shape have separate coordinates, so points pass between them by
 * way of the scene.
 */
#include "editor/canvas/grips/control_point_transform_item.h"

#include "editor/document/elements/element.h"
#include "editor/items/decorations/control_point_item.h"
#include "editor/items/element/element_item.h"
#include "editor/items/shapes/element_paint_item.h"

#include <QPen>

#include <algorithm>

namespace {

const QRectF kControlPointRect(-4, -4, 8, 8);

} // namespace

ControlPointTransformItem::ControlPointTransformItem(int type, QGraphicsItem* parent)
    : TransformItem(type, parent)
{}

// The point is a child of the frame, which deletes it, so the callbacks can hold a plain pointer
// to the frame.
ControlPointItem* ControlPointTransformItem::addControlPoint(double zValue)
{
    auto* point = new ControlPointItem(
        [this](ControlPointItem* p, const QPointF& scenePos) { return checkControlPoint(p, scenePos); },
        [this](ControlPointItem* p, QPointF& reference, const QPointF& now, bool finished) {
            onControlPointMoved(p, reference, now, finished);
        },
        kControlPointRect, this);
    point->setBrush(grip_style::kControlPointColor);
    point->setPen(QPen(QColor(Qt::white)));
    point->setCursor(Qt::ArrowCursor);
    point->setZValue(zValue);
    m_controlPoints.append(point);
    return point;
}

bool ControlPointTransformItem::isControlPointHandling() const
{
    return std::any_of(m_controlPoints.begin(), m_controlPoints.end(),
                       [](const ControlPointItem* p) { return p->isPressed(); });
}

bool ControlPointTransformItem::isTransforming() const
{
    // Counting a held point as transforming keeps onTargetUpdated() from rereading the target in
    // the middle of a drag.
    return isControlPointHandling() || TransformItem::isTransforming();
}

void ControlPointTransformItem::setTarget(ElementItem* target)
{
    // A target of the wrong type counts as none, so one selection can be passed to frames of
    // different kinds.
    TransformItem::setTarget(target && accepts(*target) ? target : nullptr);
}

void ControlPointTransformItem::setViewScale(double scale)
{
    TransformItem::setViewScale(scale);
    for (ControlPointItem* point : m_controlPoints)
        point->setScale(1 / scale);
}

void ControlPointTransformItem::onStateChanged(State now, State before)
{
    TransformItem::onStateChanged(now, before);
    // The points are not painted during any transform, including a drag of one of them.
    for (ControlPointItem* point : m_controlPoints)
        point->setPaintEnabled(now == State::Idle);
}

void ControlPointTransformItem::onControlPointMoved(ControlPointItem* point, QPointF& reference, const QPointF& now,
                                                    bool finished)
{
    if (!target())
        return;
    if (finished) {
        // Written with this-> because the bool parameter hides the signal's name. Receivers still
        // see the transforming state, as Idle is set afterwards.
        emit this->finished(kPoints);
        setState(State::Idle);
        return;
    }
    if (state() == State::Idle) {
        // The first step of a drag announces it before anything changes; later steps find the
        // state no longer Idle.
        emit aboutToTranslate(kPoints);
        setState(State::Translating);
    }
    const QPointF delta = now - reference;
    // At a rotation of 180 degrees a pointer move of 5 to the right is 5 to the left within the
    // frame, so the delta is subtracted.
    const QPointF candidate = isReversed() ? point->pos() - delta : point->pos() + delta;
    moveControlPoint(point, delta, candidate, reference, now);
}

bool ControlPointTransformItem::isReversed() const
{
    const double rotation = target() ? target()->rotation() : 0;
    // Exactly 90 and 270 do not count as reversed.
    return rotation > 90 && rotation < 270;
}

ElementPaintItem* ControlPointTransformItem::shapeItem() const
{
    // Null when there is no target, no shown state item or an item of another class.
    return qobject_cast<ElementPaintItem*>(pointsItem());
}

int ControlPointTransformItem::shapePointCount() const
{
    const ElementPaintItem* shape = shapeItem();
    return shape ? shape->polygon().size() : 0;
}

// Requires a shape and a valid index, so callers check shapePointCount() first.
QPointF ControlPointTransformItem::shapePointInFrame(int index) const
{
    const ElementPaintItem* shape = shapeItem();
    return mapFromScene(shape->mapToScene(shape->polygon().at(index)));
}

void ControlPointTransformItem::writeShapePoint(int index, const QPointF& framePoint, bool notify)
{
    if (ElementPaintItem* shape = shapeItem())
        shape->setPoint(index, shape->mapFromScene(mapToScene(framePoint)), notify);
}

// Unlike writeShapePoint(), stores the value unmapped, so it must already be in the shape's own
// terms.
void ControlPointTransformItem::writeShapeValue(int index, const QPointF& value, bool notify)
{
    if (ElementPaintItem* shape = shapeItem())
        shape->setPoint(index, value, notify);
}
