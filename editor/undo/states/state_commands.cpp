/*
 * Makes, undoes and redoes the edits of an element's states: which one is edited or default, which
 * ones exist, and what a state holds. A setup operation such as add(), del() or move() makes the
 * change at once and records ids and model copies. undo() and redo() find the live objects again
 * by id, since an undo in between may have rebuilt them. QUndoStack calls redo() when a command is
 * pushed, so each redo() here does nothing unless isUndone(). Content edits mark the page modified
 * and undo restores the recorded flag; beginning or ending an edit leaves that flag alone.
 */
#include "editor/undo/states/state_commands.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/effects/effect_util.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/states/state.h"
#include "editor/document/states/state_manager.h"
#include "editor/document/states/state_util.h"
#include "editor/undo/clipboard/element_mime_data.h"
#include "editor/undo/content_dependencies.h"
#include "editor/undo/step_names.h"
#include "model/effects/effect.h"
#include "model/properties/property_layout.h"
#include "model/state.h"

#include <algorithm>

namespace undo_cmds {

namespace {

constexpr int kFullTurn = 360;
// How far each paste step moves the copies, right and down, as on the layer.
constexpr int kPasteOffset = 10;

/// Ends any edit, puts a copy of `content` back among the element's states at `index`, and edits it.
State* putBack(Element& element, StateManager& manager, const ztc::State& content, int index)
{
    // The edit ends before the list of states changes and begins again on the new wrapper, so it
    // does not stay on a state that is about to be replaced.
    manager.endEidtState();
    // The model gets its own copy of `content`, because the command keeps the original for the
    // next undo or redo. Later lookups use the id in that original, so the copy must carry the
    // same one.
    ztc::State* model = element.model()->GetStates().Add(std::make_unique<ztc::State>(content));
    auto* wrapper = new State(model, &element);
    element.insertState(index, wrapper, false);
    manager.beginEditState(wrapper);
    return wrapper;
}

/// Ends any edit, deletes the state, and edits the state `nextId` if there is one.
void takeOut(Element& element, StateManager& manager, Id stateId, Id nextId)
{
    manager.endEidtState();
    element.removeState(element.stateById(stateId));
    // With an id of 0 or of a state that is gone, nothing is found and the element is left with no
    // edit running.
    if (State* next = element.stateById(nextId))
        manager.beginEditState(next);
}

/// Removes the effects that cannot play on a text that shows states.
void removeTextStateEffects(Element& element)
{
    if (!element.isType("text"))
        return;
    ztc::EffectList& effects = element.model()->GetEffects();
    EffectManager* manager = element.page()->effectManager();
    // Runs from the last effect to the first, as a removal shifts the ones behind it: taking out
    // index 2 of four leaves 0 and 1 where the loop still expects them.
    for (int k = effects.GetCount() - 1; k >= 0; --k) {
        ztc::Effect* effect = effects.GetAt(k);
        if (effect_util::isSupportTextWithStateEffect(effect))
            continue;
        // The effect manager drops the effect while the list still holds it; after Remove() the
        // pointer may no longer be used.
        manager->removeEffect(effect);
        effects.Remove(effect);
    }
}

/// Ends the edit and leaves chosen what a click on the element chooses then: the look it shows, which stands for the
/// element outside the editing of states and carries its rotation grip and every row of its panel. The element itself
/// stays chosen when it shows no look.
void endChoosingShownLook(StateManager& manager, Element* owner)
{
    manager.endEidtState();
    // An element that is not selected leaves the selection as it is, so ending an edit does not
    // choose something the user had not chosen.
    if (!owner || !owner->isSelected())
        return;
    State* shown = owner->currentState();
    Element* look = shown ? shown->mainElement() : nullptr;
    if (!look)
        return;
    LayerSelectionModel* selection = owner->layer()->selectionModel();
    // The look joins before the element leaves, so that the selection is never empty between them.
    selection->selectElement(look, false);
    selection->unselectElement(owner);
}

} // namespace

// Beginning and ending an edit

void BeginEditStateCommand::setState(State* previous, State* next)
{
    setText(stepName("Edit State"));
    // Both infos stay empty here, which turns the command into one whose undo and redo find no
    // state and change nothing.
    if (previous == next || !next)
        return;
    // A null `previous` gives an empty info, which undo() reads as "no state was being edited".
    m_previous = StateInfo::of(previous);
    m_next = StateInfo::of(next);
    if (StateManager* manager = stateManager())
        manager->beginEditState(next);
}

void BeginEditStateCommand::undo()
{
    StateManager* manager = stateManager();
    if (manager && !m_next.isEmpty()) {
        // Goes straight back to the previous state's edit. The edit ends instead when there was
        // none before, or when that state can no longer be found.
        if (State* previous = stateByInfo(m_previous))
            manager->beginEditState(previous);
        else
            manager->endEidtState();
    }
    setUndone();
}

void BeginEditStateCommand::redo()
{
    if (!isUndone())
        return;
    StateManager* manager = stateManager();
    if (State* next = stateByInfo(m_next); manager && next)
        manager->beginEditState(next);
}

void EndEditStateCommand::end(State* state)
{
    setText(stepName("End State Editing"));
    // The state is recorded by id before the edit ends, so that undo() can begin the same edit
    // again.
    m_state = StateInfo::of(state);
    if (StateManager* manager = stateManager())
        endChoosingShownLook(*manager, parentElement());
}

void EndEditStateCommand::undo()
{
    StateManager* manager = stateManager();
    if (State* state = stateByInfo(m_state); manager && state)
        manager->beginEditState(state);
    setUndone();
}

void EndEditStateCommand::redo()
{
    if (!isUndone())
        return;
    if (StateManager* manager = stateManager())
        endChoosingShownLook(*manager, parentElement());
}

// The normal state

AddNormalStateCommand::AddNormalStateCommand(Element* element, QUndoCommand* parent)
    : StateUndoCommand(element, parent)
    , m_before(element->model()->Clone())
{
    // m_before is cloned in the initializer list, before add() touches the element, so it still
    // holds the rotation, opacity and effects that add() takes away.
    setText(stepName("Add States"));
}

// Defined here because the header only forward-declares ztc::Element, and unique_ptr needs the
// complete type to delete it. The other defaulted destructors below are here for the same reason.
AddNormalStateCommand::~AddNormalStateCommand() = default;

void AddNormalStateCommand::add()
{
    Element* element = parentElement();
    StateManager* manager = stateManager();
    if (!element || !manager)
        return;
    // No separate record of these effects is needed: undo() puts back the whole of m_before, which
    // has them.
    removeTextStateEffects(*element);
    State* normal = element->addNormalState();
    element->setRotatable(false);
    // Rotation and opacity move from the element to its main element, so both are read before they
    // are reset. An element at 30 degrees and alpha 50 ends at 0 and 100, and its main element
    // takes the 30 and 50.
    const int rotation = element->rotation();
    const int alpha = element->alpha();
    element->setRotation(0, nullptr, true);
    element->setAlpha(100);
    element->notifyChanged(element_change::Opacity, ztc::PropertyType::Layout, nullptr);

    // The main element keeps the look that the element had.
    std::unique_ptr<ztc::Element> main = element->model()->Clone();
    // The clone was taken after the reset and holds 0 and 100, so the old values are written back.
    // A rotation of 450 becomes 90 and -90 stays -90, while exactly 360 is kept and does not turn
    // into 0.
    main->GetLayout().rotation = rotation == kFullTurn ? kFullTurn : rotation % kFullTurn;
    main->GetLayout().alpha = alpha;
    // The clone starts with the id of the element itself, and the two must be told apart. Effects,
    // triggers and states stay with the element, so the copies the clone brought along are
    // cleared.
    main->SetId(ztc::Element::GenNewId());
    main->GetEffects().Clear();
    main->GetTriggers().Clear();
    main->GetStates().Clear();
    main->SetStateMain(true);
    main->SetDefaultStateName({});
    normal->addElementByValue(std::move(main));

    // Editing lifts the element, which redo must not keep.
    const int ownZValue = element->zValue();
    manager->beginEditState(normal);
    m_after = element->model()->Clone();
    // Only the snapshot gets the earlier z value back; the live element stays lifted while it is
    // edited.
    m_after->SetZValue(ownZValue);
    // The constructor collected resources before the normal state existed, so they are collected
    // again with the state in place.
    keepResources();
    markPageModified();
}

// Swaps the whole element for a clone of `look`, which leaves the snapshot free for further undos
// and redos. Pointers to the old element are dead afterwards; callers go through parentElement()
// again, which works only because the snapshot has the same id.
void AddNormalStateCommand::replaceElement(const ztc::Element& look)
{
    Element* element = parentElement();
    ElementManager* elements = elementManager();
    if (!element || !elements)
        return;
    elements->removeElement(element);
    elements->addElement(look.Clone(), nullptr, true);
}

void AddNormalStateCommand::undo()
{
    restoreResources();
    // The edit ends and the selection is emptied before the element is removed, so that neither
    // still refers to it or to the members of its state.
    if (StateManager* manager = stateManager())
        manager->endEidtState();
    if (Layer* layer = getLayer())
        layer->selectionModel()->unselectAllElements();
    replaceElement(*m_before);
    restoreModifiedFlags();
    setUndone();
}

void AddNormalStateCommand::redo()
{
    // m_after is null when add() returned early, and then there is nothing to put back.
    if (!isUndone() || !m_after)
        return;
    restoreResources();
    replaceElement(*m_after);
    StateManager* manager = stateManager();
    // The element found here is the one replaceElement() has just added, not the one that add()
    // worked on.
    if (Element* added = parentElement(); manager && added)
        manager->beginEditState(added->defaultState());
    markPageModified();
}

// Adding and deleting states

AddStateCommand::~AddStateCommand() = default;

void AddStateCommand::add(Id sourceStateId, std::unique_ptr<ztc::State> state, bool copy)
{
    setText(stepName(copy ? "Copy State" : "New State"));
    Element* element = parentElement();
    StateManager* manager = stateManager();
    // m_state stays null on this path, and undo() and redo() take that as nothing having been
    // added.
    if (!element || !manager || !state)
        return;
    m_sourceStateId = sourceStateId;
    manager->endEidtState();
    // Ownership goes to the element's model here; from now on only `model` points to the state,
    // and `state` is empty.
    ztc::State* model = element->model()->GetStates().Add(std::move(state));
    auto* wrapper = new State(model, element);
    // Places the member just above the element: at z value 5 with one member it gets 6. A full
    // copy keeps the z values it came with, and so the stacking among its members.
    const int zValue = element->zValue() + wrapper->elementCount();
    for (ztc::Element* member : model->GetElements()) {
        // Members are tied to the new state and get ids of their own, since those they came with
        // may belong to the source state's members.
        member->SetStateId(wrapper->id());
        member->SetId(ztc::Element::GenNewId());
        if (!copy)
            member->SetZValue(zValue);
    }
    element->insertState(element->stateCount(), wrapper, false);
    manager->beginEditState(wrapper);
    // The snapshot is taken after ids and z values are set, so redo() brings back the same ids and
    // later commands that recorded them still find their elements.
    m_state = std::make_unique<ztc::State>(*model);
    keepResources();
    markPageModified();
}

void AddStateCommand::undo()
{
    restoreResources();
    Element* element = parentElement();
    StateManager* manager = stateManager();
    // Undo returns the edit to the state that the new one was made from, if it still exists.
    if (element && manager && m_state)
        takeOut(*element, *manager, m_state->GetId(), m_sourceStateId);
    restoreModifiedFlags();
    setUndone();
}

void AddStateCommand::redo()
{
    if (!isUndone())
        return;
    restoreResources();
    Element* element = parentElement();
    StateManager* manager = stateManager();
    if (!element || !manager || !m_state)
        return;
    // The state goes to the end of the list again, as in add().
    putBack(*element, *manager, *m_state, element->stateCount());
    markPageModified();
}

DeleteStateCommand::~DeleteStateCommand() = default;

void DeleteStateCommand::del(Id stateId)
{
    setText(stepName("Delete State"));
    Element* element = parentElement();
    StateManager* manager = stateManager();
    State* state = element ? element->stateById(stateId) : nullptr;
    if (!state || !manager)
        return;
    State* next = element->defaultState();
    // "normal" takes over as the default before the state is removed, so the element's default
    // does not refer to a deleted state. For a state that is not the default, `next` is simply the
    // present default.
    if (state == next) {
        m_wasDefault = true;
        next = element->stateByName(state_util::kNormalState);
        element->changeDefautState(next);
    }
    m_nextStateId = next ? next->id() : 0;
    // The edit moves to the default state first, so that the state to be deleted is no longer the
    // edited one.
    manager->beginEditState(element->defaultState());
    // Content and position are read while the state still exists. With the states normal, A and B
    // and A deleted, m_index is 1, and undo() puts A back between the other two.
    m_state = std::make_unique<ztc::State>(*state->value());
    m_index = element->indexOfState(stateId);
    element->removeState(state);
    markPageModified();
}

void DeleteStateCommand::undo()
{
    restoreResources();
    Element* element = parentElement();
    StateManager* manager = stateManager();
    if (element && manager && m_state) {
        State* wrapper = putBack(*element, *manager, *m_state, m_index);
        // The default can be given back only now, as it needs the wrapper that putBack() has just
        // made.
        if (m_wasDefault)
            element->changeDefautState(wrapper);
    }
    restoreModifiedFlags();
    setUndone();
}

void DeleteStateCommand::redo()
{
    if (!isUndone())
        return;
    restoreResources();
    Element* element = parentElement();
    StateManager* manager = stateManager();
    if (!element || !manager || !m_state)
        return;
    // Same order as in del(): first another default, then the removal.
    if (m_wasDefault)
        element->changeDefautState(element->stateById(m_nextStateId));
    takeOut(*element, *manager, m_state->GetId(), m_nextStateId);
    markPageModified();
}

// The default state

void ChangeDefaultStateCommand::setState(Id stateId)
{
    setText(stepName("Default State"));
    Element* element = parentElement();
    if (!element)
        return;
    const State* old = element->defaultState();
    // 0 stands for "no default state before".
    m_oldDefaultId = old ? old->id() : 0;
    m_newDefaultId = stateId;
    apply(stateId);
    markPageModified();
}

// Changes the default state and the state on show together, so undo and redo move both.
void ChangeDefaultStateCommand::apply(Id stateId)
{
    Element* element = parentElement();
    if (!element)
        return;
    State* state = element->stateById(stateId);
    element->changeDefautState(state);
    element->setCurrentState(state);
}

void ChangeDefaultStateCommand::undo()
{
    apply(m_oldDefaultId);
    restoreModifiedFlags();
    setUndone();
}

void ChangeDefaultStateCommand::redo()
{
    if (!isUndone())
        return;
    apply(m_newDefaultId);
    markPageModified();
}

// Resetting

ResetStateCommand::~ResetStateCommand() = default;

void ResetStateCommand::reset(Id stateId)
{
    setText(stepName("Reset State"));
    Element* element = parentElement();
    if (State* state = element ? element->stateById(stateId) : nullptr) {
        // Both contents are kept, so redo() puts the recorded result back and does not run the
        // reset again. If the state is not found, both stay null and undo() and redo() replace
        // nothing.
        m_before = std::make_unique<ztc::State>(*state->value());
        element->resetState(state);
        m_after = std::make_unique<ztc::State>(*state->value());
    }
    markPageModified();
}

// Exchanges the state that has the id of `content` for a copy of `content` at the same position.
// Afterwards that state is being edited, because putBack() begins the edit.
void ResetStateCommand::replaceState(const ztc::State& content)
{
    Element* element = parentElement();
    StateManager* manager = stateManager();
    if (!element || !manager)
        return;
    manager->endEidtState();
    State* state = element->stateById(content.GetId());
    if (!state)
        return;
    // The index must be read before the removal, after which the state is no longer in the list.
    const int index = element->indexOfState(state->id());
    element->removeState(state);
    putBack(*element, *manager, content, index);
}

void ResetStateCommand::undo()
{
    restoreResources();
    if (m_before)
        replaceState(*m_before);
    restoreModifiedFlags();
    setUndone();
}

void ResetStateCommand::redo()
{
    if (!isUndone())
        return;
    restoreResources();
    if (m_after)
        replaceState(*m_after);
    markPageModified();
}

// Adding an element to the state being edited

AddStateElementCommand::AddStateElementCommand(State* state, const QString& type, QUndoCommand* parent)
    : StateUndoCommand(state->parentElement(), parent)
    , m_stateId(state->id())
    , m_type(type)
{
    setText(stepName("Insert"));
    // The selection is recorded here, before add(), addPicture() or paste() replaces it. Ids are
    // kept and not pointers, since other commands may rebuild the elements before undo() needs
    // them.
    if (const Layer* layer = getLayer()) {
        for (const Element* selected : layer->selectionModel()->selectedElements())
            m_selectedBefore.append(selected->id());
    }
}

AddStateElementCommand::~AddStateElementCommand() = default;

Element* AddStateElementCommand::add()
{
    State* state = stateById(m_stateId);
    Element* element = state ? state->addNewElement(m_type, 0, Constants::kInvalidElementPos) : nullptr;
    if (element)
        made({element});
    return element;
}

Element* AddStateElementCommand::addPicture(const QString& path, const QPoint& pos)
{
    State* state = stateById(m_stateId);
    Element* element = state ? state->addPictureElement(path, pos, 0) : nullptr;
    if (element)
        made({element});
    return element;
}

bool AddStateElementCommand::paste(const ElementMimeData& record, int step)
{
    setText(stepName("Paste"));
    State* state = stateById(m_stateId);
    Layer* layer = getLayer();
    if (!state || !layer || record.elements.isEmpty())
        return false;
    // Every element is built and checked before the state is touched, so one unsuitable item makes
    // paste() return false with nothing added.
    std::vector<std::unique_ptr<ztc::Element>> pasted;
    for (const ElementMimeItem& item : record.elements) {
        std::unique_ptr<ztc::Element> element(element_util::createElementValueFromXML(*layer, item.type, item.xml));
        if (!element || !element_util::isSupportStates(item.type) || !element->GetStates().IsEmpty())
            return false;
        pasted.push_back(std::move(element));
    }
    // Resources of another courseware come along before the pictures that show them.
    ContentDependencies::addMissingResources(*layer->courseware(), record.relatedResources);
    // Finds a z value above every member. With the parent at 10, two members and the higher of
    // them at 14, it starts at 12 and rises to 15; two pasted elements then get 15 and 16.
    int zValue = state->parentElement()->zValue() + state->elementCount();
    for (const Element* member : state->elementList())
        zValue = std::max(zValue, member->zValue() + 1);
    QList<Element*> elements;
    for (std::unique_ptr<ztc::Element>& element : pasted) {
        element->SetId(ztc::Element::GenNewId());
        // A copied main element arrives as an ordinary addition, so the state keeps its one main
        // element.
        element->SetStateMain(false);
        element->GetEffects().Clear();
        element->GetTriggers().Clear();
        element->SetZValue(zValue++);
        ztc::PropertyLayout& layout = element->GetLayout();
        // Step 2 moves an element from x 100 to 120, and step 0 leaves it where it was copied.
        layout.x += kPasteOffset * step;
        layout.y += kPasteOffset * step;
        if (Element* added = state->addElementByValue(std::move(element)))
            elements.append(added);
    }
    made(elements);
    return !elements.isEmpty();
}

void AddStateElementCommand::made(const QList<Element*>& elements)
{
    // The clones are taken after the elements joined the state, so they hold the ids and places
    // that redo() must bring back.
    for (const Element* element : elements)
        m_added.push_back(element->model()->Clone());
    // A picture's resource record comes back with a redo after a save that dropped it.
    keepResources();
    getLayer()->selectionModel()->selectElements(elements, true);
    markPageModified();
}

void AddStateElementCommand::adopt(const std::vector<std::unique_ptr<ztc::Element>>& elements)
{
    State* state = stateById(m_stateId);
    if (!state)
        return;
    QList<Element*> back;
    for (const std::unique_ptr<ztc::Element>& element : elements) {
        // Adds a clone and keeps the recorded element, so that redo() can run again after another
        // undo().
        if (Element* added = state->addElementByValue(element->Clone()))
            back.append(added);
    }
    getLayer()->selectionModel()->selectElements(back, true);
}

void AddStateElementCommand::undo()
{
    State* state = stateById(m_stateId);
    Layer* layer = getLayer();
    if (state && layer && !m_added.empty()) {
        // Tells the elements about to be deleted from those that may be selected again.
        const auto isAdded = [this](Id id) {
            return std::any_of(m_added.begin(), m_added.end(),
                               [id](const auto& added) { return added->GetId() == id; });
        };
        // The state's members come back into the selection before anything else, so that it never holds only
        // elements outside the state, which would end the edit.
        QList<Element*> members;
        QList<Element*> others;
        for (Id id : qAsConst(m_selectedBefore)) {
            if (Element* element = layer->elementManager()->elementById(id, true); element && !isAdded(id))
                (element->isStateChild() ? members : others).append(element);
        }
        // When no earlier selected member is left, the main element stands in, so the selection
        // still holds something of the state.
        if (members.isEmpty() && state->mainElement())
            members.append(state->mainElement());
        LayerSelectionModel* selection = layer->selectionModel();
        selection->selectElements(members, true);
        for (Element* element : qAsConst(others))
            selection->selectElement(element, false);
        // The added elements go last, when the selection has already moved off them.
        for (const std::unique_ptr<ztc::Element>& added : m_added)
            state->removeElementById(added->GetId());
    }
    restoreModifiedFlags();
    setUndone();
}

void AddStateElementCommand::redo()
{
    if (!isUndone() || m_added.empty())
        return;
    restoreResources();
    adopt(m_added);
    markPageModified();
}

// Deleting elements of the state being edited

RemoveStateElementsCommand::RemoveStateElementsCommand(State* state, QUndoCommand* parent)
    : StateUndoCommand(state->parentElement(), parent)
    , m_stateId(state->id())
{
    setText(stepName("Delete"));
}

RemoveStateElementsCommand::~RemoveStateElementsCommand() = default;

bool RemoveStateElementsCommand::remove(const QList<Element*>& elements)
{
    State* state = stateById(m_stateId);
    if (!state)
        return false;
    for (Element* element : elements) {
        // Elements of other places and the main element are passed over. The rest are cloned
        // before removal, as undo() rebuilds them from these clones.
        if (state->elementList().contains(element) && !element->isStateMain())
            m_removed.push_back(element->model()->Clone());
    }
    if (m_removed.empty())
        return false;
    removeAgain();
    return true;
}

// Shared by remove() and redo(). It looks the elements up by id, because after an undo() they are
// new objects.
void RemoveStateElementsCommand::removeAgain()
{
    State* state = stateById(m_stateId);
    Layer* layer = getLayer();
    if (!state || !layer)
        return;
    QList<Element*> gone;
    for (const std::unique_ptr<ztc::Element>& removed : m_removed) {
        if (Element* element = state->elementById(removed->GetId()))
            gone.append(element);
    }
    // What stays selected of the state keeps the edit going; with nothing left, its main element is chosen.
    LayerSelectionModel* selection = layer->selectionModel();
    if (Element* main = state->mainElement())
        selection->selectElement(main, false);
    // The elements leave the selection before they leave the state, so it does not refer to
    // removed ones.
    selection->unselectElements(gone);
    for (Element* element : qAsConst(gone))
        state->removeElement(element);
    markPageModified();
}

void RemoveStateElementsCommand::undo()
{
    State* state = stateById(m_stateId);
    Layer* layer = getLayer();
    if (state && layer) {
        QList<Element*> back;
        for (const std::unique_ptr<ztc::Element>& removed : m_removed) {
            // The clones carry the old ids, so a following redo() finds these elements through
            // m_removed.
            if (Element* element = state->addElementByValue(removed->Clone()))
                back.append(element);
        }
        layer->selectionModel()->selectElements(back, true);
    }
    restoreModifiedFlags();
    setUndone();
}

void RemoveStateElementsCommand::redo()
{
    if (isUndone())
        removeAgain();
}

// Restacking elements of the state being edited

namespace {

// The values must match the `kind` number given to ZMoveStateElementsCommand, and they must stay
// contiguous because move() checks only the first and last.
enum class ZMoveKind { Up = 0, Down = 1, ToTop = 2, ToBottom = 3 };

/// The state's elements in their new stacking order, lowest first.
QList<Element*> restacked(QList<Element*> order, const QList<Element*>& moved, ZMoveKind kind)
{
    const auto isMoved = [&moved](Element* element) { return moved.contains(element); };
    switch (kind) {
    case ZMoveKind::ToTop:
        // The unmoved come first and the moved end on top, each group in its old order: A B C D
        // with A and C moved gives B D A C.
        std::stable_partition(order.begin(), order.end(), [&](Element* e) { return !isMoved(e); });
        break;
    case ZMoveKind::ToBottom:
        std::stable_partition(order.begin(), order.end(), isMoved);
        break;
    case ZMoveKind::Up:
        // Goes from the top down so that each moved element rises by one place only; upwards, the
        // loop would carry one along to the top. A B C D with A and C moved gives B A D C. A moved
        // element directly below another moved one does not pass it.
        for (int k = order.size() - 2; k >= 0; --k) {
            if (isMoved(order.at(k)) && !isMoved(order.at(k + 1)))
                order.swapItemsAt(k, k + 1);
        }
        break;
    case ZMoveKind::Down:
        // The mirror of Up, from the bottom upwards: A B C D with B and D moved gives B A D C.
        for (int k = 1; k < order.size(); ++k) {
            if (isMoved(order.at(k)) && !isMoved(order.at(k - 1)))
                order.swapItemsAt(k, k - 1);
        }
        break;
    }
    return order;
}

} // namespace

ZMoveStateElementsCommand::ZMoveStateElementsCommand(State* state, int kind, QUndoCommand* parent)
    : StateUndoCommand(state->parentElement(), parent)
    , m_stateId(state->id())
    , m_kind(kind)
{
    setText(stepName("Arrange"));
}

bool ZMoveStateElementsCommand::move(const QList<Element*>& elements)
{
    State* state = stateById(m_stateId);
    if (!state || m_kind < int(ZMoveKind::Up) || m_kind > int(ZMoveKind::ToBottom))
        return false;
    QList<Element*> order = state->elementList();
    // Elements with equal z values keep the order of the state's list, so the result does not vary
    // between calls.
    std::stable_sort(order.begin(), order.end(), sortByZValue);
    QList<int> values;
    for (const Element* element : qAsConst(order)) {
        values.append(element->zValue());
        m_before.insert(element->id(), element->zValue());
    }
    // The new order takes the state's own z values, lowest first, kept apart where two were equal.
    const QList<Element*> now = restacked(order, elements, ZMoveKind(m_kind));
    for (int k = 0; k < now.size(); ++k) {
        // Hands out the sorted values again, each at least one above the element below. Values 3,
        // 3, 5 become 3, 4, 5, while 1, 2, 3 stay as they are and only change owners.
        const int value = k == 0 ? values.at(0) : std::max(values.at(k), m_after.value(now.at(k - 1)->id()) + 1);
        m_after.insert(now.at(k)->id(), value);
    }
    // Compares z values and not the order, so separating two equal values counts as a change too.
    // A state without elements leaves both maps empty and ends here.
    if (m_after == m_before)
        return false;
    apply(m_after);
    markPageModified();
    return true;
}

void ZMoveStateElementsCommand::apply(const QMap<Id, int>& values)
{
    if (ElementManager* manager = elementManager())
        manager->setElementsZValues(values, 0, m_stateId);
}

void ZMoveStateElementsCommand::undo()
{
    // Puts back the exact earlier values, including any that were equal.
    apply(m_before);
    restoreModifiedFlags();
    setUndone();
}

void ZMoveStateElementsCommand::redo()
{
    if (!isUndone())
        return;
    apply(m_after);
    markPageModified();
}

} // namespace undo_cmds
