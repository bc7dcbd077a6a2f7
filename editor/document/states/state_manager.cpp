#include "editor/document/states/state_manager.h"

#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/layer_selection_model.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/states/state.h"

StateManager::StateManager(Page* page, QObject* parent)
    : QObject(parent)
    , m_page(page)
{}

void StateManager::setCurrentEditState(State* state)
{
    m_currentEditState = state;
    emit currentEditStateChanged(state);
}

void StateManager::beginEditState(State* state)
{
    if (!state)
        return;
    Element* owner = state->parentElement();
    Layer* layer = owner->layer();
    const State* previous = m_currentEditState;
    layer->selectionModel()->selectElement(owner, false);
    owner->setCurrentState(state);
    m_currentEditState = state;
    emit currentEditStateChanged(state);

    // Recording again while an element is lifted would keep it on top for good.
    if (!previous) {
        recordZValues(*owner);
    } else if (Element* previousOwner = previous->parentElement(); previousOwner != owner) {
        previousOwner->setCurrentState(previousOwner->defaultState());
        restoreZValues();
        recordZValues(*owner);
    }
    layer->elementManager()->zMoveToTop({owner});
    emit stateEditBegin(state);
    if (Element* main = state->mainElement())
        layer->selectionModel()->selectElement(main, false);
}

void StateManager::endEidtState()
{
    State* state = m_currentEditState;
    if (!state)
        return;
    Element* owner = state->parentElement();
    emit stateEditEnd(state);
    restoreZValues();
    m_currentEditState = nullptr;
    emit currentEditStateChanged(nullptr);
    owner->setCurrentState(owner->defaultState());
    owner->layer()->selectionModel()->selectElement(owner, false);
}

void StateManager::forgetState(const State* state)
{
    if (!state || state != m_currentEditState)
        return;
    m_currentEditState = nullptr;
    m_savedZValues.clear();
    m_savedLayerId = 0;
    emit currentEditStateChanged(nullptr);
}

void StateManager::recordZValues(const Element& owner)
{
    m_savedLayerId = owner.layer()->id();
    m_savedZValues = owner.layer()->elementManager()->elementsZValues(0, 0);
}

void StateManager::restoreZValues()
{
    if (Layer* layer = m_page->layerById(m_savedLayerId))
        layer->elementManager()->setElementsZValues(m_savedZValues, 0, 0);
    m_savedZValues.clear();
    m_savedLayerId = 0;
}
