// How an element item answers the pointer: hovering, clicking, dragging and dropping.

#include "player/core/runtime/element.h"
#include "player/scene/element_item.h"
#include "player/scene/element_state_machine.h"
#include "player/scene/page_graphics_scene.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>

namespace ztcp {

namespace {

constexpr double kHoverDimming = 0.8;

} // namespace

void ElementItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsItem::hoverEnterEvent(event);
    acceptIfTopmost(event);
    if (!m_element->isCurrentEnabled())
        return;

    if (m_element->hoverRestores()) {
        // Taken before the dimming, since the leave handler uses it twice: to recognise the dimmed
        // value and to restore the old one.
        m_undimmedOpacity = opacity();
        setOpacity(m_undimmedOpacity * kHoverDimming);
    }
    // Stays the last step: a handler may retire the item, or delete it by closing the courseware,
    // so nothing here may touch the item afterwards.
    if (m_element->isInteractive())
        trigger(EventType::HoverEnter);
}

void ElementItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsItem::hoverLeaveEvent(event);
    acceptIfTopmost(event);
    if (!m_element->isCurrentEnabled())
        return;

    // An opacity that an effect has set meanwhile stays.
    if (m_element->hoverRestores() && qFuzzyCompare(opacity(), m_undimmedOpacity * kHoverDimming))
        setOpacity(m_undimmedOpacity);
    if (m_element->isInteractive())
        trigger(EventType::HoverLeave);
}

void ElementItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (!answersPointer() || event->button() != Qt::LeftButton) {
        QGraphicsItem::mousePressEvent(event);
        acceptIfTopmost(event);
        return;
    }

    // An accepted press makes the item the scene's mouse grabber, which is what brings the later
    // moves and the release here.
    event->accept();
    // Both scene points start at the press. The first stays put for the click test on release, the
    // second follows the drag; the item's position is kept for the DragReleased event.
    m_press = {true, false, event->scenePos(), event->scenePos(), pos()};
    trigger(EventType::Press);
}

void ElementItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    acceptIfTopmost(event);
    if (m_press.active && m_element->isCurrentDragEnabled())
        dragTo(event->scenePos());
}

void ElementItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_press.active) {
        QGraphicsItem::mouseReleaseEvent(event);
        acceptIfTopmost(event);
        return;
    }

    event->accept();
    // Cleared before any handler runs, so that a handler finds no press in progress; the rest of
    // this method works on the copy.
    const Press press = std::exchange(m_press, {});
    pageScene()->hideBorderItem();
    if (!trigger(EventType::Release))
        return;

    // Compares only the two end points: with a start distance of 10, a release 4 right and 5 down
    // of the press adds up to 9 and clicks, even if the item was dragged about in between.
    if ((event->scenePos() - press.scenePos).manhattanLength() < QApplication::startDragDistance()) {
        click();
    } else if (press.dragged && m_element->isCurrentDragEnabled()) {
        const ElementItem* target = dropTargetAt(event->scenePos());
        trigger(EventType::DragReleased, target ? target->element()->id() : 0, press.itemPos);
    }
}

bool ElementItem::answersPointer() const
{
    return m_element->isCurrentEnabled() && m_element->isInteractive();
}

void ElementItem::acceptIfTopmost(QEvent* event) const
{
    // Otherwise the flag stays as it was, so an item inside a group, state or panel does not claim
    // the event here.
    if (m_element->isInteractive() && isTopElement())
        event->accept();
}

bool ElementItem::trigger(EventType type, int number, const QVariant& value)
{
    // A local copy, because the item itself may be deleted during the call below. The weak pointer
    // is tested first, and m_retired is read only if the item still exists.
    const std::weak_ptr<void> lifetime = m_lifetime;
    triggerEvent(Event::of(type, *m_element, number, value));
    return !lifetime.expired() && !m_retired;
}

void ElementItem::click()
{
    // Remembered from before the handlers run, to tell afterwards whether they have changed the
    // state.
    const QString state = m_element->currentState();
    if (!m_element->canClick() || !trigger(EventType::Click))
        return;

    // The release's request for "normal" is still on its way, and would undo what the triggers have set.
    if (m_stateMachine && (m_element->currentState() != state || !m_element->isCurrentEnabled()))
        m_stateMachine->dropRequests();
    if (m_element->clickHides())
        hide();
}

void ElementItem::dragTo(const QPointF& scenePos)
{
    // Only the first move of a press raises the item above the others of its layer.
    if (!std::exchange(m_press.dragged, true))
        setZValue(pageScene()->maxElementItemZValue(m_element->layer()) + 1);

    const QPointF from = std::exchange(m_press.lastScenePos, scenePos);
    // Adds the step since the last move, converted to the parent's coordinates: under a parent
    // scaled by 2, a scene step of 10 moves the item by 5.
    setPos(pos() + parentItem()->mapFromScene(scenePos) - parentItem()->mapFromScene(from));

    ElementItem* target = dropTargetAt(scenePos);
    if (!target)
        return;
    if (target->element()->state(state_name::kDragOver))
        target->trigger(EventType::DragOver);
    else
        pageScene()->showBorderItem(target);
}

ElementItem* ElementItem::dropTargetAt(const QPointF& scenePos) const
{
    // The scene lists its hits from the topmost down, so the uppermost item that accepts drops
    // wins. The dragged item lies under the pointer too and must be skipped.
    for (QGraphicsItem* hit : scene()->items(scenePos)) {
        ElementItem* item = PageGraphicsScene::ancestorElementItem(hit);
        if (item && item != this && item->element()->isCurrentAcceptDrops())
            return item;
    }
    return nullptr;
}

} // namespace ztcp
