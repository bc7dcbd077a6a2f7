#include "editor/document/states/state_manager.h"

#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/states/state.h"

#include <algorithm>
#include <utility>

StateManager::StateManager(Page* page, QObject* parent)
    : QObject(parent)
    , m_page(page)
{}

void StateManager::setCurrentEditState(State* state)
{
    m_currentEditState = state;
    emit currentEditStateChanged(state, QPrivateSignal());
}

void StateManager::beginEditState(State* state)
{
    if (!state)
        return;
    Element* owner = state->parentElement();
    Layer* layer = owner->layer();
    State* previous = m_currentEditState;
    layer->selectionModel()->selectElement(owner, false);
    owner->setCurrentState(state);
    m_currentEditState = state;
    emit currentEditStateChanged(state, QPrivateSignal());

    if (previous) {
        if (Element* previousOwner = previous->parentElement(); previousOwner != owner)
            previousOwner->setCurrentState(previousOwner->defaultState());
    }
    lift(*owner);
    emit stateEditBegin(state, QPrivateSignal());
    LayerSelectionModel* selection = layer->selectionModel();
    if (Element* main = state->mainElement()) {
        if (!main->isSelected())
            selection->selectElement(main, false);
        else
            // The same elements are selected, yet the owner stands for the state now, so edits reach less.
            emit selection->selectionChanged();
    }
    // The members of the state left, and of the owner's other states, are hidden now; they leave the selection after
    // the new ones have joined it, so that the selection never lacks a member of the edited state, which would end
    // the edit.
    if (previous && previous != state)
        previous->parentElement()->layer()->selectionModel()->unselectElements(previous->elementList());
    QList<Element*> hidden = owner->allStatesElements();
    hidden.erase(std::remove_if(hidden.begin(), hidden.end(),
                                [state](const Element* member) { return member->stateId() == state->id(); }),
                 hidden.end());
    selection->unselectElements(hidden);
}

void StateManager::endEidtState()
{
    State* state = m_currentEditState;
    if (!state)
        return;
    Element* owner = state->parentElement();
    emit stateEditEnd(state, QPrivateSignal());
    dropLift();
    m_currentEditState = nullptr;
    emit currentEditStateChanged(nullptr, QPrivateSignal());
    owner->setCurrentState(owner->defaultState());
    // The state's members are no longer shown: left selected, an edit of the selection, or of the next state edited,
    // would reach them unseen.
    LayerSelectionModel* selection = owner->layer()->selectionModel();
    selection->unselectElements(state->elementList());
    selection->selectElement(owner, false);
}

void StateManager::forgetState(const State* state)
{
    if (!state || state != m_currentEditState)
        return;
    State* forgotten = std::exchange(m_currentEditState, nullptr);
    // Its element may be going too, together with its layer: only the element itself is touched.
    if (Element* owner = forgotten->parentElement())
        owner->dropLift();
    m_liftedLayerId = 0;
    m_liftedElementId = 0;
    emit currentEditStateChanged(nullptr, QPrivateSignal());
}

void StateManager::lift(Element& owner)
{
    dropLift();
    Layer* layer = owner.layer();
    ElementManager* elements = layer->elementManager();
    int top = owner.zValue();
    const QList<Element*> siblings = owner.parent() ? owner.parent()->children() : elements->elements();
    for (const Element* sibling : siblings) {
        if (sibling != &owner)
            top = std::max(top, sibling->zValue() + 1);
    }
    if (top == owner.zValue())
        return;
    owner.liftZValue(top);
    m_liftedLayerId = layer->id();
    m_liftedElementId = owner.id();
    emit elements->elementsZValuesChanged(owner.parent(), {});
}

void StateManager::dropLift()
{
    const Id layerId = std::exchange(m_liftedLayerId, 0);
    const Id elementId = std::exchange(m_liftedElementId, 0);
    Layer* layer = layerId ? m_page->layerById(layerId) : nullptr;
    Element* owner = layer ? layer->elementManager()->elementById(elementId, true) : nullptr;
    if (!owner || !owner->isLifted())
        return;
    owner->dropLift();
    emit layer->elementManager()->elementsZValuesChanged(owner->parent(), {});
}
