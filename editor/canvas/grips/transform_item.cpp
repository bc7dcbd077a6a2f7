/*
 * Places a frame of eight size handles, a rotation knob and a move area over an element and turns
 * their drags into changes of that element. Each kind of drag follows one pattern: the first step
 * announces itself and leaves the Idle state, the later ones change the element and realign the
 * frame, and the finishing call emits finished and returns to Idle. updateFromTarget is the way
 * back from element to frame: it measures the element, then places, turns and shows the parts.
 * Resizing is computed in the element's own coordinates, moving in scene coordinates.
 */
#include "editor/canvas/grips/transform_item.h"

#include "editor/canvas/grips/move_item.h"
#include "editor/canvas/grips/rotation_item.h"
#include "editor/canvas/grips/size_item.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/items/element/element_item.h"
#include "editor/items/element/item_util.h"
#include "editor/items/scene/layer_item.h"

#include <algorithm>
#include <cmath>

namespace {

// The rotation knob's stem ends this far above the frame, in screen pixels.
constexpr double kKnobDistance = 19;
// No side of an element becomes shorter than this.
constexpr double kMinimumSide = 9;
const QColor kTransformingTextOutline("#dddddd");

// Names the direction that stays free: kHorizontal keeps the x part of a step, kVertical the y
// part.
enum AxisLock { kNoLock = 0, kHorizontal = 1, kVertical = 2 };

// Handle 7 is the middle of the left side, 0 and 6 its corners. A corner passes one sideways and
// one upright test, a side handle just one, which is how both resize functions can run for every
// handle.
bool hasLeft(int handle)
{
    return handle == 0 || handle == 6 || handle == 7;
}
bool hasRight(int handle)
{
    return handle == 2 || handle == 3 || handle == 4;
}
bool hasTop(int handle)
{
    return handle == 0 || handle == 1 || handle == 2;
}
bool hasBottom(int handle)
{
    return handle == 4 || handle == 5 || handle == 6;
}
bool isCorner(int handle)
{
    return handle == 0 || handle == 2 || handle == 4 || handle == 6;
}

bool between(double value, double low, double high)
{
    return value >= low && value <= high;
}

// The edge opposite the handle stays put. With x 10 and width 50, pulling handle 7 by 45 leaves a
// width of 5; a minimum of 9 widens it again and moveLeft puts x at 51, so the right edge is still
// at 60. Handles 1 and 5 change nothing here.
void resizeHorizontally(int handle, const QPointF& delta, const QRectF& before, double minW, double maxW, QRectF& r)
{
    if (hasLeft(handle)) {
        r.setX(before.x() + delta.x());
        r.setWidth(before.width() - delta.x());
        if (r.width() < minW || r.width() > maxW) {
            r.setWidth(std::clamp(r.width(), minW, maxW));
            r.moveLeft(before.x() + before.width() - r.width());
        }
    } else if (hasRight(handle)) {
        r.setWidth(std::clamp(before.width() + delta.x(), minW, maxW));
    }
}

void resizeVertically(int handle, const QPointF& delta, const QRectF& before, double minH, double maxH, QRectF& r)
{
    if (hasTop(handle)) {
        r.setY(before.y() + delta.y());
        r.setHeight(before.height() - delta.y());
        if (r.height() < minH || r.height() > maxH) {
            r.setHeight(std::clamp(r.height(), minH, maxH));
            r.moveTop(before.y() + before.height() - r.height());
        }
    } else if (hasBottom(handle)) {
        r.setHeight(std::clamp(before.height() + delta.y(), minH, maxH));
    }
}

} // namespace

TransformItem::TransformItem(int type, QGraphicsItem* parent)
    : AbstractTransformItem(type, parent)
{
    m_rotationHandle = new RotationItem([this](double angle, bool finished) { onRotate(angle, finished); }, this);
    m_rotationHandle->hide();
    m_moveArea = new MoveItem([this](QPointF& press, QPointF& last, const QPointF& now, Qt::KeyboardModifiers modifiers,
                                     bool finished) { onMove(press, last, now, modifiers, finished); },
                              this);
    // Among siblings of equal z value Qt stacks the later ones on top, so the handles, made after
    // the move area, get the mouse first where they overlap it.
    for (int i = 0; i < kHandleCount; ++i) {
        m_sizeHandles[i] = new SizeItem(
            i,
            [this](int handle, QPointF& last, const QPointF& now, Qt::KeyboardModifiers modifiers, bool finished) {
                onResize(handle, last, now, modifiers, finished);
            },
            this);
        m_sizeHandles[i]->hide();
    }
}

// The pressed flags count rather than state(), so this is true from the press on, before a first
// step has left Idle.
bool TransformItem::isTransforming() const
{
    return m_rotationHandle->isPressed() || m_moveArea->isPressed()
           || std::any_of(m_sizeHandles.begin(), m_sizeHandles.end(), [](SizeItem* h) { return h->isPressed(); });
}

void TransformItem::setTarget(ElementItem* target)
{
    if (target == this->target())
        return;
    if (target)
        m_cachedModifiers = Qt::NoModifier;
    // A new target may have a frame of equal size but other abilities, so the layout has to be
    // redone even when the rectangle compares equal.
    m_layoutStale = true;
    m_moveArea->setTarget(target);
    m_rotationHandle->setTarget(target);
    for (SizeItem* handle : m_sizeHandles)
        handle->setTarget(target);
    AbstractTransformItem::setTarget(target);
}

void TransformItem::setAreaRect(const QRectF& rect)
{
    m_moveArea->setAreaRect(rect);
}

void TransformItem::setViewScale(double scale)
{
    ElementItem* item = target();
    if (!item)
        return;
    double left, top, right, bottom;
    item->contentsMargin(left, top, right, bottom);
    if (left > 0 || top > 0 || right > 0 || bottom > 0) {
        m_layoutStale = true;
        updateFromTarget();
    }
    m_moveArea->setViewScale(scale);
    // The view's scale is undone: at 2 a handle 6 units wide is scaled by 0.5 and still covers 6
    // pixels. The scale must not be zero.
    for (SizeItem* handle : m_sizeHandles)
        handle->setScale(1 / scale);
    if (item->element()->isRotatable()) {
        m_rotationHandle->setScale(1 / scale);
        m_rotationHandle->setPos(m_frameRect.x() + m_frameRect.width() / 2, m_frameRect.y() - kKnobDistance / scale);
    }
}

void TransformItem::updateCursor(const QPointF& scenePos)
{
    for (SizeItem* handle : m_sizeHandles) {
        // On a turned frame the scene bounding rectangle is larger than the handle, so the
        // handle's own test may still refuse the point and the search goes on.
        if (handle->isVisible() && handle->sceneBoundingRect().contains(scenePos) && handle->updateCursor(scenePos))
            return;
    }
    if (m_rotationHandle->isVisible() && m_rotationHandle->sceneBoundingRect().contains(scenePos))
        m_rotationHandle->updateCursor(scenePos);
    else if (m_moveArea->sceneBoundingRect().contains(scenePos))
        m_moveArea->updateCursor(scenePos);
}

void TransformItem::resetState()
{
    m_moveArea->resetPress();
}

// Picks the item whose geometry the frame takes, which can differ from the target that is edited.
// Every lookup that finds nothing falls back to the target, so null is returned only without one.
ElementItem* TransformItem::measuredItem() const
{
    ElementItem* item = target();
    if (!item)
        return nullptr;
    const Element* element = item->element();
    const Page* page = element->page();
    if (!page || page->isEditState())
        return item;
    // Outside an edit, the look of a state that a click chose stands for its owner, which may show another state.
    const Element* owner = element->isStateMain() ? element->stateParentElement() : nullptr;
    const ElementItem* shown = owner && item->layerItem() ? item->layerItem()->elementItem(owner->id()) : item;
    if (shown && !shown->element()->defaultStateName().isEmpty()) {
        if (ElementItem* main = shown->shownStateMainItem())
            return main;
    }
    return item;
}

void TransformItem::updateFromTarget()
{
    ElementItem* measured = measuredItem();
    if (!measured)
        return;
    // While this is false, onRotate leaves the element alone, so values that are half set here
    // aren't used.
    setReady(false);
    double left, top, right, bottom;
    measured->contentsMargin(left, top, right, bottom);
    const QSizeF size = measured->rect().size();
    // Margins widen the frame on all sides: a 100 by 40 element with margins of 5 gets a 110 by 50
    // frame, which setPos then shifts by the left and top margins.
    const QRectF frame(0, 0, size.width() + left + right, size.height() + top + bottom);
    // A frame that only follows a move keeps its handles where they are; placing them again for every element of a
    // moved selection would cost each step of a drag.
    const bool reshaped = frame != m_frameRect || m_layoutStale;
    if (reshaped) {
        prepareGeometryChange();
        m_frameRect = frame;
        setTransformOriginPoint(m_frameRect.center());
    }
    setPos(measured->sceneTopLeft() - QPointF(left, top));
    setRotation(rotationFromTransform(measured->sceneTransform()));
    if (reshaped) {
        layoutItems();
        m_layoutStale = false;
    }

    const Element* element = target()->element();
    m_rotationHandle->setVisible(element->isRotatable());
    m_rotationHandle->update();
    const bool horizontal = element->isHorizontallyResizable();
    const bool vertical = element->isVerticallyResizable();
    for (int i = 0; i < kHandleCount; ++i) {
        const bool corner = isCorner(i);
        const bool sideways = i == 3 || i == 7;
        // Corners change both sides and need both permissions; an element that is only
        // horizontally resizable shows just 3 and 7.
        m_sizeHandles[i]->setVisible(corner ? horizontal && vertical : sideways ? horizontal : vertical);
    }
    setReady(true);
}

void TransformItem::layoutItems()
{
    const QRectF& r = m_frameRect;
    const double cx = r.x() + r.width() / 2;
    const double cy = r.y() + r.height() / 2;
    const std::array<QPointF, kHandleCount> places = {
        QPointF(r.x(), r.y()),          QPointF(cx, r.y()),      QPointF(r.right(), r.y()),  QPointF(r.right(), cy),
        QPointF(r.right(), r.bottom()), QPointF(cx, r.bottom()), QPointF(r.x(), r.bottom()), QPointF(r.x(), cy)};
    for (int i = 0; i < kHandleCount; ++i)
        m_sizeHandles[i]->setPos(places[i]);
    m_moveArea->setRect(r);
    const bool rotatable = target() && target()->element()->isRotatable();
    m_rotationHandle->setPos(rotatable ? QPointF(cx, r.y() - kKnobDistance * m_rotationHandle->scale())
                                       : QPointF(cx, cy));
}

void TransformItem::setPaintItems(bool paint)
{
    // Only the painting stops; hiding a size handle would drop its press and end the drag.
    m_rotationHandle->setPaintEnabled(paint);
    for (SizeItem* handle : m_sizeHandles)
        handle->setPaintEnabled(paint);
    if (target() && target()->element()->isType("text")) {
        // A text box stays outlined while it is transformed, so that its extent shows.
        m_moveArea->setColor(paint ? grip_style::kHandleColor : kTransformingTextOutline);
        m_moveArea->setPaintEnabled(true);
    } else {
        m_moveArea->setPaintEnabled(paint);
    }
}

void TransformItem::setAlpha(double alpha)
{
    m_rotationHandle->setOpacity(alpha);
    m_moveArea->setOpacity(alpha);
    for (SizeItem* handle : m_sizeHandles) {
        if (handle->isVisible())
            handle->setOpacity(alpha);
    }
}

void TransformItem::onStateChanged(State now, State before)
{
    AbstractTransformItem::onStateChanged(now, before);
    setPaintItems(now == State::Idle);
}

// Gives the direction of p seen from q, in degrees from 0 to 360 with y pointing down: an offset
// of (-10, 10) gives 135 and (10, -10) gives 315. Straight up and straight down both give 90,
// which is enough for lockAxis, as both lie in its vertical bands.
double TransformItem::calcTargetMoveAngle(const QPointF& p, const QPointF& q)
{
    const QPointF v = p - q;
    if (v.x() == 0)
        return 90;
    // The stored behaviour uses this value of pi; keeping it keeps the band edges where they were.
    const double a = std::atan(std::abs(v.y() / v.x())) * 180 / 3.141593;
    if (v.x() < 0 && v.y() >= 0)
        return 180 - a;
    if (v.x() < 0)
        return 180 + a;
    if (v.y() < 0)
        return 360 - a;
    return a;
}

QPointF TransformItem::lockAxis(const QPointF& delta, const QPointF& now, const QRectF& bounds)
{
    QPointF d = delta;
    const double a = calcTargetMoveAngle(now, bounds.topLeft());
    // The bands overlap by 2 degrees, so a pointer near a diagonal doesn't flip the lock: at 45
    // either lock stays, vertical gives way below 44 and horizontal above 46.
    switch (m_axisLock) {
    case kVertical:
        if (between(a, 44, 136) || between(a, 224, 316)) {
            d.setX(0);
        } else {
            m_axisLock = kHorizontal;
            d.setY(0);
        }
        break;
    case kHorizontal:
        if (between(a, 0, 46) || between(a, 314, 360) || between(a, 134, 226)) {
            d.setY(0);
        } else {
            m_axisLock = kVertical;
            d.setX(0);
        }
        break;
    default:
        m_axisLock = kVertical;
        d = QPointF(0, 0);
        break;
    }
    return d;
}

void TransformItem::onMove(QPointF&, QPointF& last, const QPointF& now, Qt::KeyboardModifiers modifiers, bool finished)
{
    if (!target())
        return;
    if (finished) {
        emit this->finished(kMove);
        setState(State::Idle);
        return;
    }
    const QList<ElementItem*> items = allTranslatingElementItems();
    const QRectF bounds = item_util::sceneBoundingRect(items);
    if (state() == State::Idle) {
        emit aboutToTranslate(kMove);
        setState(State::Moving);
        m_snappedMove.begin(bounds);
    }
    QPointF d = now - last;
    if (modifiers & Qt::ShiftModifier)
        d = lockAxis(d, now, bounds);
    // last advances here as well, so a step that lockAxis cut to nothing is not made up for later.
    if (std::abs(d.x()) <= 0.1 && std::abs(d.y()) <= 0.1) {
        last = now;
        return;
    }
    if (m_snappedMove.step(items, bounds, d)) {
        updateFromTarget();
        setTransformed();
    }
    // Sent even when a snap held the items in place, and with the pointer's step rather than the
    // distance they moved.
    emit moving(d);
    last = now;
}

void TransformItem::onResize(int handle, QPointF& last, const QPointF& now, Qt::KeyboardModifiers modifiers,
                             bool finished)
{
    ElementItem* item = target();
    if (!item)
        return;
    if (finished) {
        if (m_resized) {
            item->updateRectFromElement();
            if (item->element()->isType("group"))
                item->updateRect();
            updateFromTarget();
        }
        m_cachedModifiers = Qt::NoModifier;
        emit this->finished(kResize);
        setState(State::Idle);
        return;
    }
    if (state() == State::Idle) {
        emit aboutToTranslate(kResize);
        setState(State::Resizing);
        m_resized = false;
    }
    if (resizeTarget(handle, last, now, modifiers)) {
        updateFromTarget();
        m_resized = true;
        setTransformed();
    }
    emit resizing(handle, last, now, modifiers);
    last = now;
}

bool TransformItem::resizeTarget(int handle, const QPointF& from, const QPointF& to, Qt::KeyboardModifiers modifiers)
{
    ElementItem* item = target();
    if (!item)
        return false;
    const QRectF r = calcTargetNewRect(handle, from, to, modifiers);
    // calcTargetNewRect returns an empty rectangle to refuse a step; the element then keeps its
    // size.
    if (r.width() <= 0 || r.height() <= 0)
        return false;
    item->setRect(r, false, true, true);
    return true;
}

QRectF TransformItem::calcTargetNewRect(int handle, const QPointF& from, const QPointF& to,
                                        Qt::KeyboardModifiers modifiers)
{
    ElementItem* item = target();
    const QRectF before = item->rect();
    const Element* element = item->element();
    bool keep = false;
    double ratio = 1.0;
    if (element->isSameRatio()) {
        keep = true;
        ratio = element->aspectRatio();
    } else if (modifiers == Qt::ShiftModifier && element->isVerticallyResizable() && isCorner(handle)) {
        keep = true;
        // The first step with Shift takes the current ratio, later ones the cached value, so
        // rounding and limits don't let the ratio drift from step to step.
        ratio = m_cachedModifiers == Qt::ShiftModifier ? m_cachedRatio : before.width() / before.height();
    }
    if (modifiers != m_cachedModifiers) {
        m_cachedModifiers = modifiers;
        m_cachedRatio = before.width() / before.height();
    }
    // Both points are mapped before subtracting, so the item's position cancels out and its
    // rotation stays: for an item turned by 90 degrees a scene step of (0, 10) becomes (10, 0).
    const QPointF delta = item->mapFromScene(to) - item->mapFromScene(from);
    const QRectF r = calcTargetNewRect(handle, delta, before, keep, ratio, item->minimumSize(), item->maximumSize());
    // Only the shorter side is tested. Without a kept ratio, ratio is 1 and neither test applies.
    if ((ratio > 1 && r.height() < kMinimumKeptSide) || (ratio < 1 && r.width() < kMinimumKeptSide))
        return QRectF(0, 0, 0, 0);
    return r;
}

QRectF TransformItem::calcTargetNewRect(int handle, const QPointF& delta, const QRectF& rect, bool keepRatio,
                                        double ratio, const QSizeF& minimumSize, const QSizeF& maximumSize)
{
    if (handle < 0 || handle >= kHandleCount)
        return rect;
    const double minW = std::max(kMinimumSide, minimumSize.width());
    const double minH = std::max(kMinimumSide, minimumSize.height());
    // Raised to the minimum where needed, because std::clamp requires its low bound not to exceed
    // the high one; a maximum of 5 becomes 9.
    const double maxW = std::max(minW, maximumSize.width());
    const double maxH = std::max(minH, maximumSize.height());
    QRectF r = rect;
    if (!keepRatio) {
        resizeHorizontally(handle, delta, rect, minW, maxW, r);
        resizeVertically(handle, delta, rect, minH, maxH, r);
    } else if (isCorner(handle)) {
        // The width leads and the height follows, so the pointer's vertical movement has no
        // effect.
        resizeHorizontally(handle, delta, rect, minW, maxW, r);
        r.setHeight(r.width() / ratio);
        // On a top corner the bottom edge has to stay: from 100 by 50 at (0, 0), ratio 2, pulling
        // handle 0 by 20 gives 80 by 40 with its top at 10.
        r.moveTop(hasTop(handle) ? rect.y() + rect.height() - r.height() : rect.y());
    } else if (handle == 3 || handle == 7) {
        resizeHorizontally(handle, delta, rect, minW, maxW, r);
        r.setHeight(r.width() / ratio);
    } else {
        resizeVertically(handle, delta, rect, minH, maxH, r);
        r.setWidth(r.height() * ratio);
    }
    return r;
}

void TransformItem::onRotate(double angle, bool finished)
{
    ElementItem* item = target();
    if (!item)
        return;
    if (finished) {
        emit this->finished(kRotate);
        setState(State::Idle);
        return;
    }
    if (state() == State::Idle) {
        emit aboutToTranslate(kRotate);
        setState(State::Rotating);
    }
    setTransformed();
    if (!isReady() || !item->element()->isRotatable())
        return;
    // The difference has to be taken before setRotation: from 30 to 45 degrees it is 15,
    // afterwards it would be 0.
    emit rotating(angle - item->rotation());
    item->setRotation(angle);
    setRotation(rotationFromTransform(item->sceneTransform()));
}
