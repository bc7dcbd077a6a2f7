// The states of an element: its State wrappers, kept in the order of the model's state list, and the look-ups over
// their members.

#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/states/state.h"
#include "editor/document/states/state_manager.h"
#include "editor/document/states/state_util.h"
#include "model/properties/property_layout.h"
#include "model/state.h"

#include <algorithm>

namespace {

// Gives null while the element sits on no page, so callers test it before they signal; without a
// page the state list still changes, but no state manager hears of it.
StateManager* stateManagerOf(Element& element)
{
    Page* page = element.page();
    return page ? page->stateManager() : nullptr;
}

} // namespace

// Wraps each model state in the model's order and signals nothing. It appends without looking for
// wrappers already listed, so it expects m_states to be empty.
void Element::initStates()
{
    for (ztc::State* state : m_model->GetStates())
        m_states.append(new State(state, this));
}

// A null state or one already listed is ignored. Once inserted, the wrapper belongs to the
// element, as removeState deletes it.
void Element::insertState(int index, State* state, bool silent)
{
    if (!state || m_states.contains(state))
        return;
    // An index out of range is pulled to the nearest end: with two states, -1 inserts at the front
    // and 9 at the back.
    m_states.insert(std::clamp(index, 0, static_cast<int>(m_states.size())), state);
    // The model's list follows, so that the states are written in the order shown.
    ztc::StateList& models = m_model->GetStates();
    int position = 0;
    // Each wrapper's model moves to the next free position. With wrappers B, A and models A, B, B
    // moves from 1 to 0, and A, now at 1, stays. A wrapper whose model is not in the list takes no
    // position, so the others still close up.
    for (const State* listed : qAsConst(m_states)) {
        const int found = models.IndexOf(listed->value());
        if (found >= 0)
            models.Move(found, position++);
    }
    if (StateManager* manager = stateManagerOf(*this); manager && !silent)
        emit manager->elementStateAdded(state, {});
}

// The state is looked up by its id, and what goes is the wrapper listed here. That wrapper is
// deleted, so a caller must not use its pointer afterwards.
void Element::removeState(State* state)
{
    if (!state)
        return;
    State* listed = stateById(state->id());
    if (!listed)
        return;
    StateManager* manager = stateManagerOf(*this);
    // Editing ends while the state is still listed and alive, and the signal goes out before the
    // deletion, so directly connected receivers can still read the state.
    if (manager && manager->currentEditState() == listed)
        manager->endEidtState();
    if (manager)
        emit manager->elementStateRemove(listed, {});
    // Copied now because the wrapper is gone by the time the model's list is asked to drop the
    // state.
    const Id id = listed->id();
    m_states.removeOne(listed);
    // The list has already lost the state, so defaultState() cannot hand it back; when the default
    // itself is removed, the current state usually becomes null.
    if (m_currentState == listed)
        setCurrentState(defaultState());
    // The wrapper goes before the model state that it refers to, so it never points at a removed
    // model.
    delete listed;
    m_model->GetStates().RemoveById(id);
}

// Runs from the back because removeState shortens the list at each step, which leaves the lower
// indexes valid.
void Element::removeAllStates()
{
    for (int k = m_states.size() - 1; k >= 0; --k)
        removeState(m_states.at(k));
}

void Element::resetState(State* state)
{
    if (state)
        state->reset();
}

const State* Element::stateById(Id id) const
{
    const auto found = std::find_if(m_states.begin(), m_states.end(), [id](const State* s) { return s->id() == id; });
    return found != m_states.end() ? *found : nullptr;
}

const State* Element::stateByName(const QString& name) const
{
    const auto found =
        std::find_if(m_states.begin(), m_states.end(), [&name](const State* s) { return s->name() == name; });
    return found != m_states.end() ? *found : nullptr;
}

int Element::indexOfState(Id id) const
{
    const auto found = std::find_if(m_states.begin(), m_states.end(), [id](const State* s) { return s->id() == id; });
    return found != m_states.end() ? static_cast<int>(found - m_states.begin()) : -1;
}

// The default name is set in either case. When the returned model already has a wrapper, that one
// is given back and no signal is sent.
State* Element::addNormalState()
{
    ztc::State* model = m_model->GetStates().AddByName(state_util::kNormalState);
    m_model->SetDefaultStateName(state_util::kNormalState);
    if (State* existing = stateById(model->GetId()))
        return existing;
    auto* state = new State(model, this);
    m_states.append(state);
    if (StateManager* manager = stateManagerOf(*this))
        emit manager->elementStateAdded(state, {});
    return state;
}

// Resolved by name at each call, so it is null both when no name is set and when no listed state
// bears it.
const State* Element::defaultState() const
{
    const QString name = defaultStateName();
    return name.isEmpty() ? nullptr : stateByName(name);
}

// A null state clears the default name. Nothing is reported when the state is the default already.
void Element::changeDefautState(State* state)
{
    if (state == defaultState())
        return;
    setDefaultStateName(state ? state->name() : QString());
    report(element_change::DefaultState, 0, QVariant(), nullptr);
}

void Element::setCurrentState(State* state)
{
    if (state == m_currentState)
        return;
    // Stored before the announcement, so that listeners who ask for the current state get the new
    // one.
    m_currentState = state;
    announce(element_change::CurrentState, 0, QVariant(), nullptr);
}

const Element* Element::stateParentElement() const
{
    if (!isStateChild() || !m_layer)
        return nullptr;
    return m_layer->elementManager()->elementByStateId(stateId());
}

// A member of a state is drawn, stored for the player and read back at its offset from the element whose state holds
// it; its page geometry is what the canvas and the panels show and change. The two are kept in step: a member placed
// anew takes its offset from where it stands, and an owner that moves carries its members along.

void Element::keepStateOffset()
{
    // With the owner at x 100 and the member at 120, localX becomes 20; when the owner then moves
    // to 150, carryStateMembers puts the member at 170.
    const Element* owner = stateParentElement();
    if (!owner)
        return;
    ztc::PropertyLayout& own = layout();
    own.localX = own.x - owner->x();
    own.localY = own.y - owner->y();
    setLocalRotation(own.rotation - owner->rotation());
}

void Element::carryStateMembers()
{
    for (Element* member : allStatesElements()) {
        const QPoint at = pos() + QPoint(member->localX(), member->localY());
        // Members already in place are skipped, so no needless move is made. Only the position is
        // carried here, not the rotation.
        if (member->pos() != at)
            member->setPos(at.x(), at.y(), nullptr);
    }
}

QList<const Element*> Element::allStatesElements() const
{
    QList<const Element*> members;
    for (const State* state : m_states)
        members.append(state->elementList().toList());
    return members;
}

QList<const Element*> Element::selectedStatesElements() const
{
    QList<const Element*> selected;
    for (const State* state : m_states) {
        for (const Element* member : state->elementList()) {
            if (member->isSelected())
                selected.append(member);
        }
    }
    return selected;
}

QList<const Element*> Element::stateElements(Id stateId) const
{
    const auto found =
        std::find_if(m_states.begin(), m_states.end(), [stateId](const State* s) { return s->id() == stateId; });
    return found != m_states.end() ? std::as_const(**found).elementList().toList() : QList<const Element*>();
}

void Element::resetStatesElementsZValue()
{
    for (State* state : qAsConst(m_states))
        state->resetElementsZValue();
}
