/*
 * Turns the signals of the page's state manager into changes to the state items of one layer. A
 * state or member is traced to its owning element, and from there the layer item gives the
 * component; where this ends in null, adding and removing do nothing. The components are held by
 * reference, so elements that join the hash later are seen too, and both the hash and the layer
 * item must outlive this object. Beginning an edit lifts and dims, ending it undoes both.
 */
#include "editor/items/scene/layer_state_items.h"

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

LayerStateItems::LayerStateItems(LayerItem& layerItem, const QHash<Element*, ElementComponent*>& components)
    : m_layerItem(layerItem)
    , m_components(components)
{
    const StateManager* states = layerItem.layer()->page()->stateManager();
    // Without a state manager nothing is connected, and the object stays idle.
    if (!states)
        return;
    connect(states, &StateManager::elementStateAdded, this, &LayerStateItems::onElementStateAdded);
    connect(states, &StateManager::elementStateRemove, this, &LayerStateItems::onElementStateRemove);
    connect(states, &StateManager::stateElementAdded, this, &LayerStateItems::onStateElementAdded);
    connect(states, &StateManager::stateElementRemove, this, &LayerStateItems::onStateElementRemove);
    connect(states, &StateManager::stateEditBegin, this, &LayerStateItems::onStateEditBegin);
    connect(states, &StateManager::stateEditEnd, this, &LayerStateItems::onStateEditEnd);
    connect(states, &StateManager::stateIndexChanged, this, &LayerStateItems::onStateIndexChanged);
    // Asks for the edited state when the signal comes, since it may have changed after the
    // connection was made.
    connect(states, &StateManager::useColorizeEffect, this, [this] { updateDimming(editedState()); });
}

const State* LayerStateItems::editedState() const
{
    return m_layerItem.layer()->page()->currentEditState();
}

// Null in place of the edited state clears the dimming while the edit itself goes on.
void LayerStateItems::setDimmingShown(bool shown)
{
    updateDimming(shown ? editedState() : nullptr);
}

void LayerStateItems::updateDimming(const State* edited)
{
    // The setting is read on each call, so a change shows only when this runs again, as it does on
    // useColorizeEffect.
    const bool dim = edited && UserSettings::instance()->ashOtherElements;
    const Element* owner = edited ? edited->parentElement() : nullptr;
    for (auto it = m_components.cbegin(); it != m_components.cend(); ++it) {
        // Members of groups fade with their group.
        if (!it.key()->parent())
            it.value()->item()->setDimmed(dim && it.key() != owner);
    }
}

ElementItem* LayerStateItems::ownerItem(const State* state) const
{
    const Element* owner = state ? state->parentElement() : nullptr;
    // The state manager serves the whole page; this test keeps out states whose owner is on
    // another layer.
    if (!owner || owner->layer() != m_layerItem.layer())
        return nullptr;
    const ElementComponent* component = m_layerItem.elementComponent(owner);
    return component ? component->item() : nullptr;
}

// Null when the member has no owner, when the owner has no component here, or when the owner's
// item does not know the state.
StateItem* LayerStateItems::stateItemOf(const Element* member) const
{
    const Element* owner = member ? member->stateParentElement() : nullptr;
    const ElementComponent* component = owner ? m_layerItem.elementComponent(owner) : nullptr;
    return component ? component->item()->stateItemById(member->stateId()) : nullptr;
}

void LayerStateItems::layoutShownBadges(const Element* owner) const
{
    if (ElementComponent* component = owner ? m_layerItem.elementComponent(owner) : nullptr)
        component->layoutEffectLabelListItem();
}

void LayerStateItems::onElementStateAdded(State* state)
{
    ElementItem* owner = ownerItem(state);
    // Guards against a second item for a state that is already shown.
    if (!owner || owner->stateItemById(state->id()))
        return;
    owner->addState(state);
    // The look is chosen before the badges are laid out, as their place depends on the look shown.
    owner->setCurrentState(state->parentElement()->currentState());
    layoutShownBadges(state->parentElement());
}

void LayerStateItems::onElementStateRemove(State* state)
{
    if (ElementItem* owner = ownerItem(state)) {
        // The item goes first; the badges are then placed by what the owner shows without it.
        owner->removeState(state);
        layoutShownBadges(state->parentElement());
    }
}

void LayerStateItems::onStateElementAdded(Element* element)
{
    StateItem* stateItem = stateItemOf(element);
    if (!stateItem)
        return;
    // Whether the state is lifted at this moment decides how the new item joins. The selection is
    // copied because the element may have been selected before it had an item.
    if (ElementComponent* component = stateItem->addElementItem(element, !stateItem->isLifted()))
        component->item()->setSelected(element->isSelected());
}

void LayerStateItems::onStateElementRemove(Element* element)
{
    StateItem* stateItem = stateItemOf(element);
    if (!stateItem)
        return;
    if (ElementItem* item = stateItem->elementItemById(element->id()))
        stateItem->removeElementItem(item);
}

void LayerStateItems::onStateEditBegin(State* state)
{
    // A switch from one edited state to another lifts only the new one.
    for (ElementComponent* component : m_components) {
        // Each state item of the layer is compared with the new state, so one lifted earlier is
        // lowered in the same pass.
        for (StateItem* stateItem : component->item()->stateItems())
            stateItem->setLifted(stateItem->state() == state);
    }
    updateDimming(state);
    // Sent only from the owner's layer, which keeps it to one signal for each edit.
    if (ownerItem(state))
        emit m_layerItem.stateEditBegin(state);
}

void LayerStateItems::onStateEditEnd(State* state)
{
    // Comes before the test for an owner, since elements on the other layers were dimmed too.
    updateDimming(nullptr);
    ElementItem* owner = ownerItem(state);
    if (!owner)
        return;
    if (StateItem* stateItem = owner->stateItemById(state->id()))
        stateItem->setLifted(false);
    emit m_layerItem.stateEditEnd(state);
}

// Only an id is given, not the owner, so all the components are searched for the state.
void LayerStateItems::onStateIndexChanged(int stateId)
{
    for (ElementComponent* component : m_components) {
        if (StateItem* stateItem = component->item()->stateItemById(stateId))
            stateItem->restack();
    }
}
