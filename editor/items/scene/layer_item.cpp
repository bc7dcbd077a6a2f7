/*
 * Keeps the canvas items of one layer in step with its document. Each element that the factory
 * makes an item for gets a component, found by element or by id; the item hangs under its group's
 * item or under this one. Signals of the element manager, the effects and the selection are turned
 * into changes of those items, and listeners then hear which item was added, changed or removed.
 * Building and taking down can both be done in slices against a deadline. Code that changes the
 * component map calls itemsChanged() afterwards.
 */
#include "editor/items/scene/layer_item.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/items/element/element_component.h"
#include "editor/items/element/element_item.h"
#include "editor/items/element/element_item_factory.h"
#include "model/elements/element_radio_button.h"

#include "editor/items/scene/gray_layer_effect.h"
#include "editor/items/scene/item_types.h"
#include "editor/items/scene/layer_state_items.h"

#include <QGraphicsScene>
#include <QPointer>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// Screened over a layer at full strength, this lifts black to 85 and leaves white at 255, so the
// layer looks faded rather than darkened.
const QColor kGrayColor(QStringLiteral("#555555"));

LayerItem::ExerciseTipMaker& exerciseTipMaker()
{
    // One maker serves all layer items. It is empty until one is installed, so callers test it
    // before the call.
    static LayerItem::ExerciseTipMaker maker;
    return maker;
}

bool isGeometryChange(int kind)
{
    // This relies on the order of the enumerators: whatever is declared between X and Rotation
    // counts as geometry.
    return kind >= int(element_change::X) && kind <= int(element_change::Rotation);
}

bool isFlip(int kind)
{
    return kind == int(element_change::HorizontalFlip) || kind == int(element_change::VerticalFlip);
}

} // namespace

LayerItem::LayerItem(ElementItemFactoryManager* manager, Layer& layer, QGraphicsItem* parent, Building building)
    : QGraphicsObject(parent)
    , m_factoryManager(manager)
    , m_layer(&layer)
{
    if (building == Building::AtOnce) {
        buildMore(QDeadlineTimer(QDeadlineTimer::Forever));
    } else {
        // A new member of a group that has no item yet, or a grouping, needs every item that it names.
        const auto buildAll = [this] { buildMore(QDeadlineTimer(QDeadlineTimer::Forever)); };
        // These connections are made before those of connectDocument(), and Qt calls slots in the
        // order of connection. When an element is added, the whole layer is thus built first, and
        // onElementAdded() then finds the item and announces it.
        ElementManager* elements = layer.elementManager();
        m_buildOnChange = {connect(elements, &ElementManager::elementAdded, this, buildAll),
                           connect(elements, &ElementManager::elementTakeToGroup, this, buildAll),
                           connect(elements, &ElementManager::elementTakeFromGroup, this, buildAll)};
    }
    m_grayEffect = new GrayLayerEffect;
    m_grayEffect->setColor(kGrayColor);
    setGraphicsEffect(m_grayEffect);
    setGrayed(layer.isSceneVisible());
    connectDocument();
}

LayerItem::~LayerItem()
{
    // The tip is added to the scene and is no child of this item, so it would outlive the layer.
    removeExerciseTip();
    // The element items go while this item is whole, since their state items announce through it what goes; with
    // the graphics children they would go after it. A group's members go with their group, and the items of a
    // state, which may stand on this item while it is edited, with the item whose state it is. A layer that goes
    // announces nothing of what goes with it.
    blockSignals(true);
    // Collected before the components go, since the items are reached through them. The guarded
    // pointers turn null if destroying one item takes another of the list with it.
    QList<QPointer<ElementItem>> topLevel;
    for (auto it = m_components.cbegin(); it != m_components.cend(); ++it) {
        if (it.value()->item()->parentItem() == this)
            topLevel.append(it.value()->item());
        // The mode is kept by the element, which stays when its item goes, so it is put back to
        // normal.
        it.key()->setCurrentMode(0);
        delete it.value();
    }
    itemsChanged();
    for (const QPointer<ElementItem>& item : qAsConst(topLevel)) {
        if (item)
            m_factoryManager->destroyItem(item);
    }
}

// Each round takes down one item that stands directly on the layer, with all that hangs below it.
// The deadline is looked at between rounds, so a started item is finished and an expired deadline
// takes nothing down. True means that no such item is left.
bool LayerItem::takeDownMore(const QDeadlineTimer& deadline)
{
    const QSignalBlocker silent(this);
    for (;;) {
        const auto topLevel =
            std::find_if(m_components.cbegin(), m_components.cend(),
                         [this](const ElementComponent* each) { return each->item()->parentItem() == this; });
        if (topLevel == m_components.cend())
            return true;
        if (deadline.hasExpired())
            return false;
        ElementItem* item = topLevel.value()->item();
        // What goes with the item, its members and those of its states, are the element items among its graphics
        // descendants. They are all found before a component goes, as a component deletes parts of its own.
        QVector<QGraphicsItem*> descendants{item};
        // The list grows while it is walked: a group is followed by its members, and these by
        // their own children, until no item adds more.
        for (int next = 0; next < descendants.size(); ++next)
            descendants += descendants.at(next)->childItems().toVector();
        QVector<ElementItem*> going;
        for (QGraphicsItem* each : qAsConst(descendants)) {
            if (each->type() == item_type::kElement)
                going.append(static_cast<ElementItem*>(each));
        }
        for (ElementItem* elementItem : qAsConst(going)) {
            const auto it = m_components.find(elementItem->elementToEdit());
            // An element may be unknown to the map, or be held there with another item; neither
            // entry may be dropped on account of this one.
            if (it == m_components.end() || it.value()->item() != elementItem)
                continue;
            ElementComponent* component = it.value();
            it.key()->setCurrentMode(0);
            // A later element with the same id replaces the entry, so the id is removed only while
            // it still leads to this component.
            if (m_componentsById.value(it.key()->id()) == component)
                m_componentsById.remove(it.key()->id());
            m_components.erase(it);
            delete component;
        }
        itemsChanged();
        m_factoryManager->destroyItem(item);
    }
}

void LayerItem::setDimmingShown(bool shown)
{
    m_states->setDimmingShown(shown);
    // A repeated call must not pass: a second one for a picture would save the opacity of 0 set by
    // the first as the canvas's own.
    if (m_pictured == !shown)
        return;
    // A layer that the player hides is made transparent rather than hidden, so that the canvas's clicks still reach
    // it while a picture is taken in bands.
    if (shown) {
        // Cleared before setVisible(), as itemChange() would otherwise take the call for one made
        // during a picture.
        m_pictured = false;
        setVisible(m_shownOnCanvas);
        setOpacity(m_opacityOnCanvas);
    } else {
        // Asked relative to the parent, this gives the layer's own visibility even while an
        // ancestor is hidden.
        m_shownOnCanvas = isVisibleTo(parentItem());
        m_opacityOnCanvas = opacity();
        // The item is visible if either the canvas or the player shows the layer. One shown on the
        // canvas but hidden by the player is visible at opacity 0; one hidden on the canvas but
        // shown by the player appears at its usual opacity.
        setVisible(m_shownOnCanvas || m_layer->isVisible());
        setOpacity(m_layer->isVisible() ? m_opacityOnCanvas : 0);
        // Set last, so that the setVisible() above is not recorded as the canvas's wish.
        m_pictured = true;
    }
    m_grayEffect->setEnabled(m_grayed && !m_pictured);
}

QVariant LayerItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // A show or hide that comes while a picture is taken is remembered for the canvas and applied
    // when the dimming returns. Until then the picture's own rule decides.
    if (change == ItemVisibleChange && m_pictured) {
        m_shownOnCanvas = value.toBool();
        return m_shownOnCanvas || m_layer->isVisible();
    }
    return QGraphicsObject::itemChange(change, value);
}

void LayerItem::setExerciseTipMaker(ExerciseTipMaker maker)
{
    exerciseTipMaker() = std::move(maker);
}

void LayerItem::connectDocument()
{
    Layer* layer = m_layer;
    connect(layer, &Layer::exerciseChanged, this, &LayerItem::onExerciseChanged);
    connect(layer, &Layer::sceneVisibleStateChanged, this, &LayerItem::onSceneVisibleStateChanged);
    connect(layer, &Layer::updateDragDropExerciseTip, this, &LayerItem::updateDragDropExerciseTip);
    connect(layer->selectionModel(), &LayerSelectionModel::selectionChanged, this,
            &LayerItem::onSelectedElementsChanged);
    ElementManager* elements = layer->elementManager();
    connect(elements, &ElementManager::elementAdded, this, &LayerItem::onElementAdded);
    connect(elements, &ElementManager::elementAboutToBeRemoved, this, &LayerItem::onElementAboutToBeRemoved);
    connect(elements, &ElementManager::elementTakeToGroup, this, &LayerItem::onElementTakeToGroup);
    connect(elements, &ElementManager::elementTakeFromGroup, this, &LayerItem::onElementTakeFromGroup);
    connect(elements, &ElementManager::elementChanged, this, &LayerItem::onElementChanged);
    connect(elements, &ElementManager::elementsZValuesChanged, this, &LayerItem::onElementsZValueChanged);
    Page* page = layer->page();
    // A page may have no effect manager, in which case the layer follows no effects.
    if (EffectManager* effects = page->effectManager()) {
        connect(effects, &EffectManager::groupsNumbersChanged, this, &LayerItem::onEffectGroupNumbersChanged);
        connect(effects, &EffectManager::effectInserted, this, &LayerItem::onEffectInserted);
        connect(effects, &EffectManager::effectPropertyChanged, this, &LayerItem::onEffectPropertyChanged);
        connect(effects, &EffectManager::effectAboutToBeRemoved, this, &LayerItem::onEffectAboutToBeRemoved);
        connect(effects, &EffectManager::effectRemoved, this, &LayerItem::onEffectRemoved);
        connect(effects, &EffectManager::effectsPurposesChanged, this, &LayerItem::onEffectsPurposesChanged);
    }
    connect(page->selectionModel(), &PageSelectionModel::effectsChanged, this, &LayerItem::onSelectedEffectsChanged);
    m_states = std::make_unique<LayerStateItems>(*this, m_components);
}

QSizeF LayerItem::coursewareSize() const
{
    const Courseware* courseware = m_layer->courseware();
    return courseware ? QSizeF(courseware->size()) : QSizeF();
}

QRectF LayerItem::boundingRect() const
{
    return QRectF(QPointF(0, 0), coursewareSize());
}

// The layer draws nothing itself; what is seen comes from its child items.
void LayerItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

// Building

bool LayerItem::buildMore(const QDeadlineTimer& deadline)
{
    // Returns true once each element has been visited. The deadline is checked after an element is
    // added, so a call makes progress even when it has expired: five elements with an expired
    // deadline take five calls, of which the last returns true.
    if (m_built)
        return true;
    const QList<Element*>& elements = m_layer->elementManager()->elements();
    while (m_buildIndex < elements.size()) {
        addElement(elements.at(m_buildIndex++));
        if (deadline.hasExpired() && m_buildIndex < elements.size())
            return false;
    }
    // An element taken out in between moved those after it before the index; the items that exist are skipped.
    const QList<Element*> all = elements;
    for (Element* element : all)
        addElement(element);
    m_built = true;
    // With all items made, a change in the document no longer needs to force the rest of the
    // build.
    for (const QMetaObject::Connection& connection : qAsConst(m_buildOnChange))
        disconnect(connection);
    m_buildOnChange.clear();
    return true;
}

ElementComponent* LayerItem::addElement(Element* element)
{
    // Asking again for an element is harmless, and both the final pass of buildMore() and
    // buildChildren() depend on that. Null means that the factory made no item.
    if (ElementComponent* existing = m_components.value(element))
        return existing;
    // A child reached before its group finds no parent here and is put on the layer;
    // buildChildren() moves it under the group later.
    ElementComponent* parentComponent = element->parent() ? m_components.value(element->parent()) : nullptr;
    ElementItem* parentItem = parentComponent ? parentComponent->item() : nullptr;
    ElementItem* item = m_factoryManager->createItem(this, element, parentItem);
    if (!item)
        return nullptr;
    auto* component = new ElementComponent(item);
    // Entered before buildChildren() runs, because the children look up their parent in this map.
    m_components.insert(element, component);
    itemsChanged();
    m_componentsById.insert(element->id(), component);

    if (m_readOnly) {
        item->setFlag(ItemClipsToShape);
    } else {
        item->setFlag(ItemIsSelectable);
        item->setFlag(ItemSendsGeometryChanges);
    }
    if (parentItem)
        parentItem->addChild(item);
    else
        item->setParentItem(this);

    item->setPos(element->rect().topLeft());
    // Stacked as shown: an element whose state is being edited stands above its siblings.
    item->setZValue(element->shownZValue());
    item->updateFromElement();
    item->setVisible(element->isVisible());
    item->updateStates();
    component->setSceneScale(m_sceneScale);
    component->setPartsVisible(element->isVisible());
    if (element->isLocked())
        item->setCurrentMode(0);

    if (element->isType("radioButton"))
        connect(item, &ElementItem::radioChecked, this, &LayerItem::onRadioChecked);
    // Whichever kind readies what it shows first (ElementItem::isLoading()): a web widget, a video.
    connect(item, &ElementItem::urlLoadFinished, this, &LayerItem::widgetElementLoadFinished);
    // Last, so that the members are added to an item that already has its geometry and flags.
    buildChildren(element, item);
    return component;
}

void LayerItem::buildChildren(Element* element, ElementItem* item)
{
    const bool group = element->isType("group");
    // Other kinds may have children too. Their items are made by addElement(), but only the
    // members of a group are placed in its coordinates.
    if (!group && element->children().isEmpty())
        return;
    if (group)
        item->setChildrenReady(false);
    for (Element* child : element->children()) {
        ElementComponent* childComponent = addElement(child);
        if (!childComponent || !group)
            continue;
        ElementItem* childItem = childComponent->item();
        // The parent is set before the place, since addElement() has just given the item its page
        // position and placeLocally() replaces that with one relative to the group.
        childItem->setParentItem(item);
        item->addChild(childItem);
        placeLocally(childItem, *child);
    }
    if (group)
        item->setChildrenReady(true);
}

void LayerItem::placeLocally(ElementItem* item, const Element& element)
{
    // Without write-back: opening a page changes no element.
    item->setGeometryReady(false);
    item->setPos(element.localX(), element.localY());
    item->setRotation(element.localRotation());
    item->setGeometryReady(true);
}

// Reacting to the document

void LayerItem::onElementAdded(Element* element)
{
    if (ElementComponent* component = addElement(element))
        emit elementItemAdded(component->item());
}

void LayerItem::onElementAboutToBeRemoved(Element* element)
{
    removeItemOf(element, true);
}

void LayerItem::removeItemOf(Element* element, bool refitGroup)
{
    // An element without an item is passed over, so a member that went with its group can be
    // reported again without effect.
    ElementComponent* component = m_components.value(element);
    if (!component)
        return;
    ElementItem* item = component->item();
    // The members go with their group, which need not fit itself around them any more.
    for (Element* child : element->children())
        removeItemOf(child, false);
    if (!item->stateItems().isEmpty())
        item->removeAllStates();
    item->stopActivities();
    if (ElementComponent* parent = element->parent() ? m_components.value(element->parent()) : nullptr) {
        // The item leaves its parent before the group is refitted, or the group would still be
        // fitted around it.
        parent->item()->removeChild(item);
        if (refitGroup && element->parent()->isType("group"))
            parent->item()->updateRect();
    }
    // Both maps forget the element before listeners are told, so a lookup from a listener no
    // longer finds it.
    m_components.remove(element);
    itemsChanged();
    if (m_componentsById.value(element->id()) == component)
        m_componentsById.remove(element->id());
    item->hide();
    item->setParentItem(nullptr);
    if (QGraphicsScene* scene = item->scene())
        scene->removeItem(item);
    // The item is still alive during this signal and is destroyed right after it, so a listener
    // must not keep the pointer.
    emit elementItemRemoved(item);
    delete component;
    m_factoryManager->destroyItem(item);
}

void LayerItem::onElementTakeToGroup(Element* element, Element* group, bool sceneLocation)
{
    ElementComponent* component = m_components.value(element);
    ElementComponent* groupComponent = m_components.value(group);
    if (!component || !groupComponent)
        return;
    ElementItem* item = component->item();
    ElementItem* groupItem = groupComponent->item();
    // Switched off while the item moves between coordinate systems, so that the steps in between
    // are not written to the element.
    item->setGeometryReady(false);
    if (sceneLocation) {
        // Worked out before the change of parent, while the item still maps to its old place. If
        // the centre falls on (60, 40) in the group and the item is 40 x 20, it is put at (40,
        // 30).
        const QPointF centre = groupItem->mapFromScene(item->mapToScene(item->rect().center()));
        item->setParentItem(groupItem);
        item->setPos(centre - QPointF(item->rect().width() / 2, item->rect().height() / 2));
        // The group's turn is already applied to its members: an element at 50 degrees in a group
        // at 20 keeps 30 of its own.
        item->setRotation(element->rotation() - group->rotation());
    } else {
        // Here the document already holds the place within the group. Qt keeps an item's position
        // and rotation values over a change of parent, so they may be set before it.
        item->setPos(element->localX(), element->localY());
        item->setRotation(element->localRotation());
        item->setParentItem(groupItem);
    }
    item->setGeometryReady(true);
    groupItem->addChild(item);
    groupItem->updateRect();
}

void LayerItem::onElementTakeFromGroup(Element* element, Element* group)
{
    ElementComponent* groupComponent = m_components.value(group);
    if (!groupComponent)
        return;
    ElementItem* groupItem = groupComponent->item();
    // A copy is walked, since removeChild() changes the group's own list.
    const QList<ElementItem*> children = groupItem->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        ElementItem* child = *it;
        if (child->element() != element)
            continue;
        groupItem->removeChild(child);
        child->setParentItem(this);
        child->setGeometryReady(false);
        // On the layer the page's values apply again, in place of those relative to the group.
        child->setRotation(element->rotation());
        child->setPos(element->rect().topLeft());
        child->setGeometryReady(true);
    }
    // A group left with one member or none is not fitted again.
    if (groupItem->children().size() > 1)
        groupItem->updateRect();
}

// A change of state, of visibility or a refresh is dealt with in full and returns early. A lock
// does its extra work and then goes on with the remaining kinds to the item itself. The trigger
// names who made the change, so that an item is not sent its own change back.
void LayerItem::onElementChanged(Element* element, int change, int propertyType, const QVariant& value, void* trigger)
{
    ElementComponent* component = m_components.value(element);
    const auto isSender = [&](ElementComponent* c) { return trigger && (trigger == c || trigger == c->item()); };
    if (change == int(element_change::CurrentState)) {
        if (component) {
            component->item()->setCurrentState(element->currentState());
            component->layoutEffectLabelListItem();
        }
        // Sent even when the element has no component, so listeners must expect a null item here.
        emit elementItemChanged(component ? component->item() : nullptr, change);
        return;
    }
    if (change == int(element_change::Visible)) {
        // A look hidden in its state's tab goes from the canvas too, with its frame, as it stays away once reopened.
        if (ElementComponent* shown = componentOf(*element)) {
            shown->item()->setVisible(element->isVisible());
            shown->setPartsVisible(element->isVisible());
            emit elementItemChanged(shown->item(), change);
        }
        return;
    }
    if (change == int(element_change::Refresh)) {
        if (component && !isSender(component)) {
            // The document gave the element all of its geometry, its group's as well, so the group fits nothing anew.
            ElementItem* item = component->item();
            // The former value is put back rather than false, so a group that was already frozen
            // by a caller stays frozen.
            const bool frozen = item->isGroupGeometryFrozen();
            item->setGroupGeometryFrozen(true);
            item->updateFromElement();
            item->setGroupGeometryFrozen(frozen);
            emit elementItemChanged(item, change);
        }
        return;
    }
    if (change == int(element_change::Locked) && component) {
        component->updateLockItem();
        lockLooks(*component, propertyType, value);
    }

    ztc::Property* property = element->model()->GetPropertyByType(ztc::PropertyType(propertyType));
    ElementItem* item = nullptr;
    if (element->isStateChild()) {
        // The items of a state's elements are found by id here, as the component looked up above
        // is the one of the layer's own elements.
        item = elementItem(element->id());
        if (!item)
            return;
        // As for the layer's own elements, an item hears nothing of the changes it made itself: a text being typed
        // into would take its content back and lose its cursor at every letter.
        if (trigger != item) {
            item->onElementChanged(change, property, value);
            // A flip is passed on a second time as a rotation, so the item runs its handling of
            // rotation as well. Listeners hear of the flip alone.
            if (isFlip(change))
                item->onElementChanged(int(element_change::Rotation), property, value);
        }
        if (isGeometryChange(change))
            layoutShownBadges(element->stateParentElement());
    } else {
        if (!component)
            return;
        item = component->item();
        if (!isSender(component)) {
            item->onElementChanged(change, property, value);
            if (isFlip(change))
                item->onElementChanged(int(element_change::Rotation), property, value);
        }
        // Done for the item's own changes too: an item dragged by hand still needs its lock and
        // labels moved along.
        if (isGeometryChange(change))
            component->layoutParts();
    }
    // Every kind reaches the listeners unchanged, also those of the item's own changes.
    emit elementItemChanged(item, change);
}

void LayerItem::layoutShownBadges(const Element* owner)
{
    // The badges of an element with states hang beside the look that shows it, which may have moved without it.
    if (ElementComponent* component = owner ? m_componentsById.value(owner->id()) : nullptr)
        component->layoutEffectLabelListItem();
}

void LayerItem::onElementsZValueChanged(Element* element)
{
    // A null element, or one without an item, restacks the whole layer.
    if (ElementComponent* component = element ? m_components.value(element) : nullptr) {
        resetElementItemZValue(component->item());
        return;
    }
    for (ElementComponent* each : qAsConst(m_components))
        resetElementItemZValue(each->item());
}

void LayerItem::resetElementItemZValue(ElementItem* item)
{
    if (!item)
        return;
    item->setZValue(item->element()->shownZValue());
    for (ElementItem* child : item->children())
        child->setZValue(child->element()->shownZValue());
    // The looks of the element's states are items with a stacking of their own, and may in turn
    // have children and states.
    for (ElementComponent* component : item->allStatesElementsComponents())
        resetElementItemZValue(component->item());
}

void LayerItem::onSelectedElementsChanged()
{
    // The signal does not say what was selected before, so all components are refreshed, those
    // that lost the selection included.
    for (ElementComponent* component : qAsConst(m_components)) {
        component->updateLockItem();
        component->updateEffectLabelZValues();
        // A click on an element with states chooses the look it shows, which wears the element's lock.
        for (ElementComponent* look : component->item()->allStatesElementsComponents())
            look->updateLockItem();
    }
}

void LayerItem::lockLooks(const ElementComponent& owner, int propertyType, const QVariant& value)
{
    // The looks of the element's states are locked with it (Element::isLocked): their cursors, markers and grips
    // follow.
    for (ElementComponent* look : owner.item()->allStatesElementsComponents()) {
        look->updateLockItem();
        ElementItem* item = look->item();
        // The property is looked up in the look's own model; only the value comes from the owner.
        ztc::Property* property = item->elementToEdit()->model()->GetPropertyByType(ztc::PropertyType(propertyType));
        item->onElementChanged(int(element_change::Locked), property, value);
        emit elementItemChanged(item, int(element_change::Locked));
    }
}

ElementComponent* LayerItem::componentOf(Element& element) const
{
    // The layer's own elements are found directly. An element of a state is searched for among the
    // looks of the element that owns the state, and null is returned when neither has it.
    if (ElementComponent* own = m_components.value(&element))
        return own;
    const ElementComponent* owner = element.isStateChild() ? m_components.value(element.stateParentElement()) : nullptr;
    if (!owner)
        return nullptr;
    for (ElementComponent* look : owner->item()->allStatesElementsComponents()) {
        if (look->element() == &element)
            return look;
    }
    return nullptr;
}

bool LayerItem::isCurrentLayer() const
{
    const Layer* current = m_layer->page()->selectionModel()->currentLayer();
    return current && current->id() == m_layer->id();
}

void LayerItem::onSceneVisibleStateChanged(bool visible)
{
    setVisible(visible);
    // The current layer follows the visibility but is not greyed, and its tip is left as it is.
    if (isCurrentLayer())
        return;
    setGrayed(true);
    // A hidden layer, or one without an exercise, loses its tip.
    updateDragDropExerciseTip(visible && m_layer->containsExercise() ? kTipShown : kTipNoExercise);
}

void LayerItem::onExerciseChanged(bool valid)
{
    updateDragDropExerciseTip(valid ? kTipShown : kTipInvalid);
}

void LayerItem::onRadioChecked()
{
    // The signal carries no argument, so the item is taken from sender(), which is valid only
    // while a signal is calling this slot.
    auto* checked = qobject_cast<ElementItem*>(sender());
    if (!checked)
        return;
    const auto groupId = [](const ElementItem* item) {
        const auto* radio = dynamic_cast<const ztc::ElementRadioButton*>(item->element()->model());
        return radio ? radio->GetRadioGroupId() : 0;
    };
    const int group = groupId(checked);
    // An id of 0 stands for no group, also for a model that is no radio button, so such a button
    // switches no other one off.
    if (group <= 0)
        return;
    for (ElementComponent* component : qAsConst(m_components)) {
        ElementItem* item = component->item();
        // In a group of three, checking the second unchecks the first and the third. The ids are
        // compared as well, so another item for the same element is not unchecked.
        if (item != checked && item->element()->isType("radioButton") && groupId(item) == group
            && item->element()->id() != checked->element()->id())
            item->setChecked(false);
    }
}

// The drag-and-drop exercise's tip

void LayerItem::removeExerciseTip()
{
    if (!m_exerciseTip)
        return;
    m_exerciseTip->hide();
    if (QGraphicsScene* scene = m_exerciseTip->scene())
        scene->removeItem(m_exerciseTip);
    delete m_exerciseTip;
    // Cleared so that the tip can be removed again without harm, as several paths do.
    m_exerciseTip = nullptr;
}

void LayerItem::updateDragDropExerciseTip(int state)
{
    // Where the tip sits, from the page's top-right corner.
    constexpr double kTipRightOffset = 100;
    constexpr double kTipTop = 20;
    switch (state) {
    case kTipShown:
        // The old tip goes first, so repeated requests leave at most one on the scene.
        removeExerciseTip();
        // Hook: the exercise editor installs the maker of the tip.
        if (exerciseTipMaker() && scene()) {
            m_exerciseTip = exerciseTipMaker()();
            if (m_exerciseTip) {
                // On a courseware 1280 wide the tip is put at (1180, 20), in scene coordinates, as
                // it does not hang under the layer.
                m_exerciseTip->setPos(coursewareSize().width() - kTipRightOffset, kTipTop);
                scene()->addItem(m_exerciseTip);
            }
        }
        break;
    case kTipInvalid:
    case kTipNoExercise:
        removeExerciseTip();
        break;
    case kTipUnselected:
    case kTipSelected:
        // Selecting changes a tip that exists and does not make one.
        if (m_exerciseTip) {
            m_exerciseTip->setSelected(state == kTipSelected);
            m_exerciseTip->update();
        }
        break;
    default:
        break;
    }
}

void LayerItem::itemsChanged()
{
    // To be called after the component map has changed: it marks the collected items as out of
    // date and raises the revision by one.
    m_allItemsStale = true;
    ++m_revision;
}
