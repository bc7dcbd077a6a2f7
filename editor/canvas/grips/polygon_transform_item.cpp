/*
 * Lets the points of a line be dragged one by one and the whole line be dragged by its box. A
 * handle reports its drag to onSizeItemMoved, which keeps the unconstrained place in m_dragPoint
 * and lets setPoint move the handle and write the point into the line item. Mouse events on the
 * frame itself go through m_snappedMove instead and shift all the items being translated. Both
 * kinds of drag emit aboutToTranslate before leaving the Idle state and finished before returning
 * to it, with kPoints or kMove telling them apart.
 */
#include "editor/canvas/grips/polygon_transform_item.h"

#include "editor/canvas/grips/grip_cursors.h"
#include "editor/canvas/grips/size_item.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/items/element/element_item.h"
#include "editor/items/element/item_util.h"
#include "editor/items/shapes/element_paint_item.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QLineF>

#include <algorithm>
#include <cmath>

namespace {

// Steps of a line drag smaller than this are no movement.
constexpr double kMoveThreshold = 0.1;
// A Shift direction this close to an axis, in whole degrees, snaps onto it.
constexpr int kAxisSnapDegrees = 2;

// Types missing from this list never get the Shift constraint, even when isLineType admits them to
// the frame.
bool isStraightLineType(const QString& type)
{
    static const QStringList straight = {"line", "oneArrowLine", "twoArrowLine", "oneSegmentLine", "twoSegmentLine"};
    return straight.contains(type);
}

bool near(int angle, int axis)
{
    return std::abs(angle - axis) < kAxisSnapDegrees;
}

} // namespace

PolygonTransformItem::PolygonTransformItem(QGraphicsItem* parent)
    : AbstractTransformItem(item_type::kPolygonTransform, parent)
{
    setFlag(ItemHasNoContents);
    setFlag(ItemIsFocusable);
}

bool PolygonTransformItem::isTransforming() const
{
    // A press counts as transforming before any movement, so updateFromTarget leaves the frame
    // alone from the press on.
    return m_pressed || std::any_of(m_handles.begin(), m_handles.end(), [](SizeItem* h) { return h->isPressed(); });
}

void PolygonTransformItem::setTarget(ElementItem* target)
{
    if (target == this->target())
        return;
    if (target && element_util::isLineType(target->element()->type())) {
        AbstractTransformItem::setTarget(target);
        m_straightLine = isStraightLineType(target->element()->type());
    } else {
        AbstractTransformItem::setTarget(nullptr);
    }
}

ElementPaintItem* PolygonTransformItem::elementItem() const
{
    return qobject_cast<ElementPaintItem*>(pointsItem());
}

void PolygonTransformItem::setViewScale(double scale)
{
    m_viewScale = scale;
    for (SizeItem* handle : m_handles)
        handle->setScale(1 / scale);
}

void PolygonTransformItem::updateCursor(const QPointF& scenePos)
{
    for (SizeItem* handle : m_handles) {
        // Surplus handles stay hidden at their old places, so visibility has to be checked too.
        if (handle->isVisible() && handle->sceneBoundingRect().contains(scenePos)) {
            handle->setCursor(grip_cursors::cursor(grip_cursors::Cursor::SizeBackwardDiagonal));
            return;
        }
    }
}

void PolygonTransformItem::updateFromTarget()
{
    ElementPaintItem* item = elementItem();
    if (!item || isTransforming())
        return;
    setReady(false);
    setPos(item->scenePos());
    // boundingRect returns m_boundingRect, so the scene has to be told before it changes.
    prepareGeometryChange();
    m_boundingRect = item->boundingRect();
    setTransformOriginPoint(m_boundingRect.center());
    setRotation(item->rotation());
    showPoints();
    update();
    setReady(true);
}

void PolygonTransformItem::showPoints()
{
    const ElementPaintItem* item = elementItem();
    const QPolygonF points = item ? item->polygon() : QPolygonF();
    // Handles are made on demand and kept: going from a line of three points to one of two hides
    // the third handle instead of deleting it. The size of m_handles may therefore exceed the
    // number of points.
    while (m_handles.size() < points.size()) {
        auto* handle = new SizeItem(
            m_handles.size(),
            [this](int index, QPointF& last, const QPointF& now, Qt::KeyboardModifiers modifiers, bool finished) {
                onSizeItemMoved(index, last, now, modifiers, finished);
            },
            this);
        handle->setPressCallback([this](const QPointF& scenePos) { onMoveStarted(scenePos); });
        // setViewScale reaches only the handles that exist at the time, so a new one takes the
        // stored scale here.
        handle->setScale(1 / m_viewScale);
        m_handles.append(handle);
    }
    for (int i = 0; i < m_handles.size(); ++i) {
        if (i < points.size()) {
            m_handles[i]->setPos(points[i]);
            m_handles[i]->show();
        } else {
            m_handles[i]->hide();
        }
    }
}

void PolygonTransformItem::hidePoints()
{
    for (SizeItem* handle : m_handles)
        handle->hide();
}

void PolygonTransformItem::setPaintItems(bool paint)
{
    for (SizeItem* handle : m_handles)
        handle->setPaintEnabled(paint);
}

void PolygonTransformItem::onStateChanged(State now, State before)
{
    AbstractTransformItem::onStateChanged(now, before);
    setPaintItems(now == State::Idle || now == State::Resizing || now == State::Rotating);
}

void PolygonTransformItem::onMoveStarted(const QPointF& scenePos)
{
    m_shiftAnchor = scenePos;
}

void PolygonTransformItem::onSizeItemMoved(int index, QPointF& last, const QPointF& now,
                                           Qt::KeyboardModifiers modifiers, bool finished)
{
    ElementItem* item = target();
    if (!item)
        return;
    if (finished) {
        item->updateFromElement();
        updateFromTarget();
        emit this->finished(kPoints);
        setState(State::Idle);
        return;
    }
    // The first step of a drag finds the state Idle. The handle's place is taken here, and later
    // steps only add to it.
    if (state() == State::Idle) {
        emit aboutToTranslate(kPoints);
        setState(State::Translating);
        if (index >= 0 && index < m_handles.size())
            m_dragPoint = m_handles[index]->pos();
        m_startIndex = index;
        // Shift presses and releases during the drag move the point at once.
        setFocus(Qt::OtherFocusReason);
    }
    if (index < 0 || index >= m_handles.size())
        return;
    // This sum of steps ignores the Shift constraint. When Shift is released, the point can thus
    // return to the place that the pointer led it to.
    m_dragPoint += now - last;
    m_currentIndex = index;
    m_shiftHeld = modifiers & Qt::ShiftModifier;
    setPoint(index, m_dragPoint);
    emit resizing(index, last, now, modifiers);
}

QPointF PolygonTransformItem::constrained(const QPointF& point) const
{
    // The other end of the line stays fixed: for index 0 this is handle 1, for index 1 it is
    // handle 0.
    const QPointF a = m_handles[(m_currentIndex + 1) % 2]->pos();
    const QPointF b = mapFromScene(m_shiftAnchor);
    // Counted counter-clockwise from the x axis and cut to whole degrees. An anchor at (100, 1)
    // from a lies at about 359.4, which becomes 359 and snaps to horizontal; one at 358.9 becomes
    // 358 and does not.
    const int angle = static_cast<int>(QLineF(a, a + QPointF(1, 0)).angleTo(QLineF(a, b)));
    if (near(angle, 90) || near(angle, 270))
        return QPointF(a.x(), point.y());
    if (angle < kAxisSnapDegrees || near(angle, 180) || near(angle, 360))
        return QPointF(point.x(), a.y());
    // The foot of the perpendicular onto the line through a in that direction; y points down on the screen.
    const double radians = angle * M_PI / 180;
    const QPointF direction(std::cos(radians), -std::sin(radians));
    const QPointF offset = point - a;
    // With an angle of 45 and a point 10 to the right of a, direction is about (0.71, -0.71), the
    // dot product about 7.07, and the result a + (5, -5).
    return a + direction * (offset.x() * direction.x() + offset.y() * direction.y());
}

void PolygonTransformItem::setPoint(int index, const QPointF& framePoint)
{
    if (index < 0 || index >= m_handles.size())
        return;
    const bool constrain = m_straightLine && m_shiftHeld && m_handles.size() >= 2 && m_currentIndex >= 0;
    const QPointF q = constrain ? constrained(framePoint) : framePoint;
    m_handles[index]->setPos(q);
    // The handle lives in frame coordinates and the shape point in the item's own, so the place
    // goes through the scene.
    if (ElementPaintItem* item = elementItem())
        item->setPoint(index, item->mapFromScene(mapToScene(q)), true);
    setTransformed();
}

bool PolygonTransformItem::resizeTarget(int index, QPointF& from, const QPointF& to, Qt::KeyboardModifiers modifiers)
{
    if (index < 0 || index >= m_handles.size() || !target())
        return false;
    m_dragPoint += to - from;
    m_currentIndex = index;
    m_shiftHeld = modifiers & Qt::ShiftModifier;
    setPoint(index, m_dragPoint);
    return true;
}

void PolygonTransformItem::onShiftChanged(bool held)
{
    if (!m_straightLine || !target() || state() != State::Translating || held == m_shiftHeld)
        return;
    m_shiftHeld = held;
    if (held) {
        // Pressing Shift in mid-drag fixes the direction the line has at that moment, so the
        // anchor must be read before setPoint moves the handle.
        if (m_startIndex >= 0 && m_startIndex < m_handles.size())
            m_shiftAnchor = m_handles[m_startIndex]->scenePos();
        setPoint(m_currentIndex, m_dragPoint);
    } else {
        setPoint(m_currentIndex, m_dragPoint);
    }
}

void PolygonTransformItem::keyPressEvent(QKeyEvent* event)
{
    onShiftChanged(event->key() == Qt::Key_Shift || (event->modifiers() & Qt::ShiftModifier));
    AbstractTransformItem::keyPressEvent(event);
}

void PolygonTransformItem::keyReleaseEvent(QKeyEvent* event)
{
    // The event for releasing Shift may still carry the Shift modifier, so the key itself decides;
    // releasing another key leaves a held Shift in force.
    onShiftChanged(event->key() != Qt::Key_Shift && (event->modifiers() & Qt::ShiftModifier));
    AbstractTransformItem::keyReleaseEvent(event);
}

void PolygonTransformItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !target() || !m_boundingRect.contains(event->pos())) {
        AbstractTransformItem::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    m_lastPos = event->scenePos();
    event->accept();
}

void PolygonTransformItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    const QPointF now = event->scenePos();
    const QPointF d = now - m_lastPos;
    // A step counts once either axis exceeds the threshold. A smaller one leaves m_lastPos alone,
    // so slow movement adds up until it passes.
    if (!m_pressed || (std::abs(d.x()) <= kMoveThreshold && std::abs(d.y()) <= kMoveThreshold)) {
        event->ignore();
        return;
    }
    const QList<ElementItem*> items = allTranslatingElementItems();
    const QRectF bounds = item_util::sceneBoundingRect(items);
    if (state() == State::Idle) {
        emit aboutToTranslate(kMove);
        setPaintItems(false);
        setState(State::Translating);
        m_snappedMove.begin(bounds);
    }
    if (m_snappedMove.step(items, bounds, d)) {
        if (ElementPaintItem* item = elementItem())
            setPos(item->scenePos());
        setTransformed();
    }
    emit moving(d);
    m_lastPos = now;
    event->accept();
}

void PolygonTransformItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_pressed) {
        AbstractTransformItem::mouseReleaseEvent(event);
        return;
    }
    // A press without enough movement leaves the state Idle, so a plain click announces nothing.
    if (state() != State::Idle) {
        emit finished(kMove);
        setState(State::Idle);
        setPaintItems(true);
    }
    m_pressed = false;
    event->accept();
}
