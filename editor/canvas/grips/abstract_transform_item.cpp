/*
 * Keeps the state that the transform frames share and supplies defaults for what they may
 * override. Setting a target makes the frame read it and then show itself; later target updates
 * are read only while the frame is not transforming. State changes go through setState(), which
 * calls onStateChanged() for real changes alone.
 */
#include "editor/canvas/grips/abstract_transform_item.h"

#include "editor/document/elements/element.h"

#include "editor/items/element/element_item.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/scene/page_graphics_scene.h"

#include <QLineF>

AbstractTransformItem::AbstractTransformItem(int type, QGraphicsItem* parent)
    : QGraphicsObject(parent)
    , m_type(type)
{}

void AbstractTransformItem::setTarget(ElementItem* target)
{
    if (target == m_target)
        return;
    // Stored first because updateFromTarget() reads it. A null target is stored without hiding the
    // frame here.
    m_target = target;
    if (m_target) {
        updateFromTarget();
        show();
    }
}

void AbstractTransformItem::setAreaRect(const QRectF&) {}

void AbstractTransformItem::setViewScale(double) {}

void AbstractTransformItem::updateCursor(const QPointF&) {}

void AbstractTransformItem::resetState() {}

void AbstractTransformItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

void AbstractTransformItem::onTargetUpdated()
{
    if (m_target && !isTransforming())
        updateFromTarget();
}

void AbstractTransformItem::beginToTranslate(int kind)
{
    switch (kind) {
    case kRotate:
        setState(State::Rotating);
        break;
    case kResize:
        setState(State::Resizing);
        break;
    case kMove:
        setState(State::Translating);
        break;
    // Other kinds, kPoints among them, leave the state as it is.
    default:
        break;
    }
}

void AbstractTransformItem::endTranslate()
{
    setState(State::Idle);
}

QList<ElementItem*> AbstractTransformItem::allTranslatingElementItems() const
{
    const auto* pageScene = qobject_cast<PageGraphicsScene*>(scene());
    LayerItem* layerItem = pageScene ? pageScene->currentLayerItem() : nullptr;
    return layerItem ? layerItem->transformingElementItems() : QList<ElementItem*>();
}

double AbstractTransformItem::rotationFromTransform(const QTransform& transform)
{
    const QLineF unit(0, 0, 1, 0);
    // angleTo() counts counter-clockwise while the scene's y axis points down, hence the order of
    // the lines. A quarter turn clockwise maps the unit line onto (0, 1), whose angle is 270, and
    // from there to 0 is 90.
    return transform.map(unit).angleTo(unit);
}

ElementItem* AbstractTransformItem::pointsItem() const
{
    if (!m_target)
        return nullptr;
    return m_target->element()->defaultState() ? m_target->shownStateMainItem() : m_target;
}

QPointF AbstractTransformItem::itemOffset(ElementItem* item, const QPointF& from, const QPointF& to)
{
    QGraphicsItem* parent = item->parentItem();
    if (!parent)
        return to - from;
    // Subtracting two mapped points cancels the parent's position and leaves its rotation and
    // scale. Under a parent turned by 90 degrees, a scene move of (10, 0) becomes (0, -10).
    return parent->mapFromScene(to) - parent->mapFromScene(from);
}

void AbstractTransformItem::setState(State state)
{
    if (state == m_state)
        return;
    const State before = m_state;
    // Stored before the call, so that state() already gives the new value inside onStateChanged().
    m_state = state;
    onStateChanged(state, before);
}

void AbstractTransformItem::onStateChanged(State, State) {}
