/*
 * Clones chosen elements of a state into that same state. copy() does the work at once and tells
 * whether there was anything to copy, so redo() adds nothing until the command has been undone.
 * m_copies keeps the clones with their new ids: undo() removes elements by those ids, and a later
 * redo brings them back under the same ones.
 */
#include "editor/undo/states/copy_state_elements_command.h"

#include "editor/document/elements/element.h"
#include "editor/document/states/state.h"
#include "editor/undo/step_names.h"
#include "model/element.h"

#include <algorithm>

namespace undo_cmds {

CopyStateElementsCommand::CopyStateElementsCommand(State* state, QUndoCommand* parent)
    : StateUndoCommand(state->parentElement(), parent)
    , m_stateId(state->id())
{
    setText(stepName("Copy to States"));
}

CopyStateElementsCommand::~CopyStateElementsCommand() = default;

bool CopyStateElementsCommand::copy(const QList<Element*>& elements)
{
    State* state = stateById(m_stateId);
    if (!state)
        return false;
    QList<Element*> copied;
    for (Element* element : elements) {
        if (state->elementList().contains(element))
            copied.append(element);
    }
    std::stable_sort(copied.begin(), copied.end(), sortByZValue);
    // The copies go above all members, in their old order: with members at 0, 3 and 5 the next
    // value is 6, so copies of those at 0 and 5 get 6 and 7.
    int zValue = 0;
    for (const Element* member : state->elementList())
        zValue = std::max(zValue, member->zValue() + 1);
    for (const Element* element : qAsConst(copied)) {
        std::unique_ptr<ztc::Element> copy = element->model()->Clone();
        copy->SetId(ztc::Element::GenNewId());
        // A state has one main element.
        copy->SetStateMain(false);
        copy->SetZValue(zValue++);
        m_copies.push_back(std::move(copy));
    }
    if (m_copies.empty())
        return false;
    addCopies();
    return true;
}

void CopyStateElementsCommand::addCopies()
{
    State* state = stateById(m_stateId);
    if (!state)
        return;
    // The state gets clones of its own, so m_copies stays whole for the next undo and redo.
    for (const std::unique_ptr<ztc::Element>& copy : m_copies)
        state->addElementByValue(copy->Clone());
    markPageModified();
}

void CopyStateElementsCommand::undo()
{
    if (State* state = stateById(m_stateId)) {
        for (const std::unique_ptr<ztc::Element>& copy : m_copies)
            state->removeElementById(copy->GetId());
    }
    restoreModifiedFlags();
    setUndone();
}

void CopyStateElementsCommand::redo()
{
    if (isUndone())
        addCopies();
}

} // namespace undo_cmds
