/*
 * Shows one element in the scene and keeps the two in step. `updateFromElement` copies the
 * element's current values into the item, and changes made to the item, by a drag or otherwise, go
 * back to the element through `itemChange`. The visible part is a content item, either that of the
 * current state or the original one, and `buildCurrentContent` swaps them. Events given to
 * `triggerEvent` go first to the state machine, if there is one, and then out through the scene's
 * signal. After `retire` the item neither raises events nor writes its changes to the element.
 */
#include "player/scene/element_item.h"

#include "player/core/runtime/element.h"
#include "player/core/runtime/layer.h"
#include "player/scene/element_state_machine.h"
#include "player/scene/items/content/content_item.h"
#include "player/scene/items/content/state_content_item.h"
#include "player/scene/opacity.h"
#include "player/scene/page_graphics_scene.h"

#include <QCursor>
#include <QGraphicsView>

namespace ztcp {

ElementItem::ElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , m_layerItem(layerItem)
    , m_element(element)
{
    if (element->states().GetCount() > 0)
        m_stateMachine = std::make_unique<ElementStateMachine>(*this);
    setAcceptHoverEvents(element->hasHover() || element->hoverRestores());
    // Without this flag Qt does not report moves and rotations to `itemChange`, and the element
    // would miss them.
    setFlag(ItemSendsGeometryChanges);
}

ElementItem::~ElementItem() = default;

QString ElementItem::elementType() const
{
    return m_element->type();
}

PageGraphicsScene* ElementItem::pageScene() const
{
    return qobject_cast<PageGraphicsScene*>(scene());
}

void ElementItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

bool ElementItem::isPlaying() const
{
    const ContentItem* content = currentContent();
    return content && content->isPlaying();
}

void ElementItem::play()
{
    if (ContentItem* content = currentContent())
        content->play();
}

void ElementItem::pause()
{
    if (ContentItem* content = currentContent())
        content->pause();
}

void ElementItem::stop()
{
    if (ContentItem* content = currentContent())
        content->stop();
}

void ElementItem::onResourceReady()
{
    if (ContentItem* content = currentContent())
        content->onResourceReady();
    update();
}

void ElementItem::onElementChanged(ElementChange change)
{
    switch (change) {
    case ElementChange::StateChange:
        buildCurrentContent();
        break;
    case ElementChange::CanClickChange:
    case ElementChange::DragEnabledChange:
    case ElementChange::EnabledChange:
        updateCursor();
        setAcceptHoverEvents(answersPointer());
        break;
    default:
        if (ContentItem* content = currentContent())
            content->onElementChanged(change);
    }
}

void ElementItem::updateCursor()
{
    // An element that does not answer the pointer takes the cursor of the nearest interactive
    // ancestor, so it looks like part of that. A dynamic panel that does answer keeps the cursor
    // it has.
    if (!answersPointer()) {
        const ElementItem* ancestor = interactiveAncestorItem();
        setCursor(ancestor ? ancestor->cursor() : QCursor(Qt::ArrowCursor));
    } else if (elementType() != QLatin1String("dynamicPanel")) {
        setCursor(Qt::PointingHandCursor);
    }

    if (ContentItem* content = currentContent())
        content->updateCursor();
}

// Starts from the designed position and size, then applies the current values. The cursor comes
// last because the content may just have been rebuilt.
void ElementItem::updateFromElement()
{
    setOriginPos();
    setRotation(m_element->currentRotation());
    setOpacity(toOpacity(m_element->currentAlpha()));
    setVisible(m_element->isCurrentVisible());
    buildCurrentContent();
    onUpdateFromElement();
    updateCursor();
}

void ElementItem::buildCurrentContent()
{
    ElementState* state = m_element->state(m_element->currentState());
    ContentItem* const previous = currentContent();
    // No state counts as an empty name here, and content that already fits is kept, so an update
    // does not build it again.
    if (previous && previous->name() == (state ? state->name : QString()))
        return;

    // The member is nulled before the item is dropped, so calls made while dropping do not find
    // the old content.
    if (m_stateContent)
        dropContent(std::exchange(m_stateContent, nullptr));
    else
        destoryOriginalContentItem();

    if (state)
        m_stateContent = new StateContentItem(state, this);
    if (ContentItem* content = state ? m_stateContent : createOriginalContentItem()) {
        content->updateFromElement();
        content->show();
        // A new text would otherwise keep the mouse to itself.
        content->updateCursor();
    }
    setContentRect(state ? m_stateContent->boundingRect() : m_rect);
}

void ElementItem::setSceneRect(const QRectF& rect)
{
    prepareGeometryChange();
    m_rect = QRectF({}, rect.size());
    // A child is placed by its centre, which rotation leaves where it is. For a scene rectangle at
    // 100, 100 of 40 by 20 and an unrotated parent at 50, 50, the centre 120, 110 maps to 70, 60,
    // and less 20, 10 gives the position 50, 50.
    if (m_element->parent() && parentItem())
        setPos(parentItem()->mapFromScene(rect.center()) - m_rect.center());
    else
        setPos(rect.topLeft());
    setTransformOriginPoint(m_rect.center());
    setOriginRotation();
}

// `corners` must point to at least four points.
QRectF ElementItem::boundingRect(const QPointF* corners)
{
    return QPolygonF({corners[0], corners[1], corners[2], corners[3]}).boundingRect();
}

void ElementItem::setOriginPos()
{
    const QRect designed = m_element->rect();
    setPos(designed.topLeft());
    m_rect = QRectF({}, designed.size());
    setContentRect(m_stateContent ? m_stateContent->boundingRect() : m_rect);
}

void ElementItem::setOriginScale()
{
    setScale(1.0);
}

void ElementItem::setOriginRotation()
{
    setRotation(m_element->rotation());
}

void ElementItem::setOrginOpacity()
{
    setOpacity(toOpacity(m_element->alpha()));
}

void ElementItem::setOriginState()
{
    setOriginPos();
    setOriginRotation();
    buildCurrentContent();
}

void ElementItem::triggerEvent(const Event& event)
{
    if (m_retired)
        return;
    // The state machine hears of the event first, so listeners of the scene run after it.
    if (m_stateMachine)
        m_stateMachine->triggerEvent(event);
    if (PageGraphicsScene* scene = pageScene())
        emit scene->eventTriggered(event);
}

// Goes straight to the scene and leaves out the state machine, unlike `triggerEvent`.
void ElementItem::raiseEvent(EventType type)
{
    if (PageGraphicsScene* scene = m_retired ? nullptr : pageScene())
        emit scene->eventTriggered(Event::of(type, *m_element));
}

ElementItem* ElementItem::interactiveAncestorItem() const
{
    ElementItem* ancestor = PageGraphicsScene::ancestorElementItem(parentItem());
    while (ancestor && !ancestor->element()->isInteractive())
        ancestor = PageGraphicsScene::ancestorElementItem(ancestor->parentItem());
    return ancestor;
}

bool ElementItem::isTopElement() const
{
    return !m_element->parent() && !PageGraphicsScene::ancestorElementItem(parentItem());
}

bool ElementItem::isSourceAcceptable(const ElementItem& source) const
{
    return m_element->isCurrentAcceptDrops()
           && m_element->layer()->value()->GetExercise().IsValidInput(m_element->id(), source.element()->id());
}

void ElementItem::retire()
{
    // Set first, so that nothing `stop` sets off can raise an event or write to the element
    // through this item.
    m_retired = true;
    if (m_stateMachine)
        m_stateMachine->dropRequests();
    stop();
}

void ElementItem::dropContent(QGraphicsItem* content)
{
    PageGraphicsScene::retire(content);
}

QVariant ElementItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // By now the element may be shown by a new item.
    if (m_retired)
        return value;

    switch (change) {
    case ItemPositionHasChanged:
        m_element->setCurrentPos(pos());
        break;
    case ItemOpacityHasChanged:
        m_element->setCurrentAlpha(toPercent(opacity()));
        break;
    case ItemRotationHasChanged:
        // Fractions are cut off towards zero: 12.7 degrees is stored as 12.
        m_element->setCurrentRotation(static_cast<int>(rotation()));
        break;
    case ItemVisibleHasChanged:
        // `isVisibleTo` leaves out ancestors, so hiding the parent does not mark this element as
        // hidden. `isVisible` below counts them, so playback stops in that case too.
        m_element->setCurrentVisible(isVisibleTo(parentItem()), nullptr);
        if (!isVisible()) {
            refreshViewCursor();
            stop();
        }
        break;
    default:
        break;
    }
    return value;
}

ContentItem* ElementItem::currentContent() const
{
    return m_stateContent ? m_stateContent : originalContentItem();
}

void ElementItem::setContentRect(const QRectF& rect)
{
    if (rect != m_contentRect) {
        prepareGeometryChange();
        m_contentRect = rect;
    }
    // Set even for an unchanged rectangle, because `setSceneRect` may have moved the origin to the
    // centre of `m_rect`.
    setTransformOriginPoint(rect.center());
}

// Qt keeps the cursor of a hidden item until the pointer next moves.
void ElementItem::refreshViewCursor() const
{
    if (!scene())
        return;
    const QList<QGraphicsView*> views = scene()->views();
    const auto view = std::find_if(views.begin(), views.end(), std::mem_fn(&QWidget::underMouse));
    if (view == views.end())
        return;

    // Qt lists the items topmost first, so the first with a cursor is the one that shows.
    const QList<QGraphicsItem*> items = (*view)->items((*view)->mapFromGlobal(QCursor::pos()));
    const auto item = std::find_if(items.begin(), items.end(), std::mem_fn(&QGraphicsItem::hasCursor));
    if (item != items.end())
        QMetaObject::invokeMethod(*view, "_q_setViewportCursor", Q_ARG(QCursor, (*item)->cursor()));
    else
        QMetaObject::invokeMethod(*view, "_q_unsetViewportCursor");
}

} // namespace ztcp
