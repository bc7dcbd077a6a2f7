// The layer item follows the page's state manager: a state item for every state of an element of the layer, an item
// for every element of a state, and the edited state's items on the layer item while it is edited.

#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/states/state.h"
#include "editor/document/states/state_manager.h"
#include "editor/items/element/element_component.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/states/state_item.h"
#include "editor/services/settings/user_settings.h"

// Has to run once per layer item, since Qt would call each handler twice after a second
// connection. A page without a state manager leaves the layer without reactions to states.
void LayerItem::connectStates()
{
    StateManager* states = m_layer->page()->stateManager();
    if (!states)
        return;
    connect(states, &StateManager::elementStateAdded, this, &LayerItem::onElementStateAdded);
    connect(states, &StateManager::elementStateRemove, this, &LayerItem::onElementStateRemove);
    connect(states, &StateManager::stateElementAdded, this, &LayerItem::onStateElementAdded);
    connect(states, &StateManager::stateElementRemove, this, &LayerItem::onStateElementRemove);
    connect(states, &StateManager::stateEditBegin, this, &LayerItem::onStateEditBegin);
    connect(states, &StateManager::stateEditEnd, this, &LayerItem::onStateEditEnd);
    // The signal carries only the state's id, so every item is asked for it; items without that
    // state return null and are passed over.
    connect(states, &StateManager::stateIndexChanged, this, [this](int stateId) {
        for (ElementComponent* component : qAsConst(m_components)) {
            if (StateItem* stateItem = component->item()->stateItemById(stateId))
                stateItem->restack();
        }
    });
    // The edited state is read when the signal comes. If none is being edited, this passes null
    // and all elements lose their dimming.
    connect(states, &StateManager::useColorizeEffect, this,
            [this] { updateDimming(m_layer->page()->currentEditState()); });
}

// Hiding the dimming does not end the edit: null is passed in place of the state, and a later call
// with true finds the edited state again.
void LayerItem::setDimmingShown(bool shown)
{
    updateDimming(shown ? m_layer->page()->currentEditState() : nullptr);
}

// With a null state, dim is false and each top-level item is set back to normal. With the setting
// on, each one but the state's owner is dimmed; on a layer without the owner that means all of
// them.
void LayerItem::updateDimming(const State* edited)
{
    const bool dim = edited && UserSettings::instance()->ashOtherElements;
    const Element* owner = edited ? edited->parentElement() : nullptr;
    for (auto it = m_components.cbegin(); it != m_components.cend(); ++it) {
        // Members of groups fade with their group.
        if (!it.key()->parent())
            it.value()->item()->setDimmed(dim && it.key() != owner);
    }
}

ElementItem* LayerItem::ownerItem(const State* state) const
{
    const Element* owner = state ? state->parentElement() : nullptr;
    // Every layer item of the page hears the same state manager, so each one picks out the states
    // whose owner is on its own layer.
    if (!owner || owner->layer() != m_layer)
        return nullptr;
    const ElementComponent* component = m_components.value(const_cast<Element*>(owner));
    return component ? component->item() : nullptr;
}

// Goes from the member to the element that owns its state, then to that element's item, and there
// looks up the state by id. A gap on the way gives null.
StateItem* LayerItem::stateItemOf(const Element* member) const
{
    const Element* owner = member ? member->stateParentElement() : nullptr;
    const ElementComponent* component = owner ? m_components.value(const_cast<Element*>(owner)) : nullptr;
    return component ? component->item()->stateItemById(member->stateId()) : nullptr;
}

void LayerItem::onElementStateAdded(State* state)
{
    ElementItem* owner = ownerItem(state);
    // A state that already has an item is not added a second time.
    if (!owner || owner->stateItemById(state->id()))
        return;
    owner->addState(state);
    // Set after addState(), so that the owner has an item for the new state if that is the current
    // one.
    owner->setCurrentState(state->parentElement()->currentState());
    layoutShownBadges(state->parentElement());
}

void LayerItem::onElementStateRemove(State* state)
{
    if (ElementItem* owner = ownerItem(state)) {
        owner->removeState(state);
        layoutShownBadges(state->parentElement());
    }
}

void LayerItem::onStateElementAdded(Element* element)
{
    StateItem* stateItem = stateItemOf(element);
    if (!stateItem)
        return;
    // The element may have been selected before it had an item, so the selection is copied over.
    // No component may come back, and then there is nothing to select.
    if (ElementComponent* component = stateItem->addElementItem(element, !stateItem->isLifted()))
        component->item()->setSelected(element->isSelected());
}

void LayerItem::onStateElementRemove(Element* element)
{
    StateItem* stateItem = stateItemOf(element);
    if (!stateItem)
        return;
    if (ElementItem* item = stateItem->elementItemById(element->id()))
        stateItem->removeElementItem(item);
}

void LayerItem::onStateEditBegin(State* state)
{
    // A switch from one edited state to another lifts only the new one.
    for (ElementComponent* component : qAsConst(m_components)) {
        for (StateItem* stateItem : component->item()->stateItems())
            stateItem->setLifted(stateItem->state() == state);
    }
    updateDimming(state);
    // Only the layer that holds the owner announces the edit, so the page item passes it on once
    // and not once per layer.
    if (ownerItem(state))
        emit stateEditBegin(state);
}

void LayerItem::onStateEditEnd(State* state)
{
    // Done before the owner is looked up, because layers that do not hold the owner were dimmed as
    // well.
    updateDimming(nullptr);
    ElementItem* owner = ownerItem(state);
    if (!owner)
        return;
    if (StateItem* stateItem = owner->stateItemById(state->id()))
        stateItem->setLifted(false);
    emit stateEditEnd(state);
}
