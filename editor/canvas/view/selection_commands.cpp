#include "editor/canvas/view/selection_commands.h"

#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/states/state.h"
#include "editor/document/states/state_util.h"
#include "editor/undo/element_values.h"
#include "editor/undo/exercises/edit_exercise_command.h"
#include "editor/undo/exercises/radio_group_commands.h"
#include "editor/undo/for_command.h"
#include "editor/undo/layers/remove_elements_command.h"
#include "editor/undo/states/state_commands.h"
#include "editor/undo/structure/build_group_command.h"
#include "editor/undo/structure/cancel_group_command.h"
#include "editor/undo/structure/z_order_commands.h"

#include <QHash>

#include <algorithm>

namespace {

// The value with which an empty exercise is made, as dismissing one leaves it.
constexpr int kEmptyExerciseId = 1;

QList<Element*> ofType(const QList<Element*>& elements, const char* type)
{
    QList<Element*> result;
    std::copy_if(elements.begin(), elements.end(), std::back_inserter(result),
                 [type](const Element* element) { return element->isType(type); });
    return result;
}

/// While a state is edited, its element stays selected only to stand for the state; edits reach the state's elements.
QList<Element*> withoutEditedOwner(QList<Element*> elements)
{
    elements.erase(std::remove_if(elements.begin(), elements.end(), state_util::isEditingStateOf), elements.end());
    return elements;
}

/// Outside the editing of states, a click on an element with states chooses the element of the look it shows, which
/// stands for that element: the edits of the selection as a whole reach the element itself.
QList<Element*> withOwnersForShownLooks(const Layer& layer, const QList<Element*>& elements)
{
    if (layer.page()->isEditState())
        return elements;
    QList<Element*> result;
    for (Element* element : elements) {
        Element* owner = element->isStateChild() ? element->stateParentElement() : element;
        if (owner && !result.contains(owner))
            result.append(owner);
    }
    return result;
}

/// What a deletion of elements removes: whole groups when all their members go, and the groups it dissolves when all
/// members but one go.
struct Removal
{
    QList<Element*> elements;
    QList<Element*> groupsToDissolve;
};

Removal removalOf(const QList<Element*>& elements)
{
    // Each group is judged by its own selected members: all of them take the group along, all but one dissolve it.
    QHash<Element*, QList<Element*>> byGroup;
    for (Element* element : elements) {
        if (Element* group = element->parent())
            byGroup[group].append(element);
    }
    Removal removal;
    for (Element* element : elements) {
        Element* group = element->parent();
        if (!group) {
            removal.elements.append(element);
            continue;
        }
        const int selected = byGroup.value(group).size();
        if (selected == group->childCount()) {
            if (!removal.elements.contains(group))
                removal.elements.append(group);
            continue;
        }
        if (selected == group->childCount() - 1 && !removal.groupsToDissolve.contains(group))
            removal.groupsToDissolve.append(group);
        removal.elements.append(element);
    }
    return removal;
}

} // namespace

SelectionCommands::SelectionCommands(const Layer& layer)
    : m_layer(layer)
{}

QList<Element*> SelectionCommands::selected() const
{
    return m_layer.selectionModel()->selectedElementsToEdit();
}

QList<Element*> SelectionCommands::unlockedSelected() const
{
    return m_layer.selectionModel()->unlockedSelectedElementsToEdit();
}

QList<Element*> SelectionCommands::chosen() const
{
    return withOwnersForShownLooks(m_layer, selected());
}

QList<Element*> SelectionCommands::unlockedChosen() const
{
    QList<Element*> unlocked = withOwnersForShownLooks(m_layer, unlockedSelected());
    unlocked.erase(std::remove_if(unlocked.begin(), unlocked.end(),
                                  [](const Element* e) { return e->isLocked() || e->hasLockedChild(); }),
                   unlocked.end());
    return unlocked;
}

std::unique_ptr<QUndoCommand> SelectionCommands::removal(const QList<Element*>& elements, bool* dissolvesGroup) const
{
    if (dissolvesGroup)
        *dissolvesGroup = false;
    if (elements.isEmpty())
        return nullptr;
    // The layer's removal would not find a state's elements, and its undo would put them onto the layer.
    if (const State* edited = m_layer.page()->currentEditState()) {
        auto command = std::make_unique<undo_cmds::RemoveStateElementsCommand>(undo_cmds::forCommand(edited));
        if (!command->remove(elements))
            return nullptr;
        return command;
    }
    const Removal removal = removalOf(elements);
    if (removal.groupsToDissolve.isEmpty())
        return std::make_unique<undo_cmds::RemoveElementsCommand>(undo_cmds::forCommand(m_layer), removal.elements);
    if (dissolvesGroup)
        *dissolvesGroup = true;
    return std::make_unique<undo_cmds::CancelAndRemoveGroupCommand>(undo_cmds::forCommand(m_layer),
                                                                    removal.groupsToDissolve, removal.elements);
}

std::unique_ptr<QUndoCommand> SelectionCommands::removeSelected() const
{
    return removal(unlockedChosen());
}

std::unique_ptr<QUndoCommand> SelectionCommands::zMove(int kind) const
{
    if (kind < 0 || kind > static_cast<int>(undo_cmds::ZMove::ToBottom))
        return nullptr;
    // While a state is edited, its elements move among themselves; the element that stands for it stays put.
    if (const State* edited = m_layer.page()->currentEditState()) {
        auto command = std::make_unique<undo_cmds::ZMoveStateElementsCommand>(undo_cmds::forCommand(edited), kind);
        if (!command->move(unlockedSelected()))
            return nullptr;
        return command;
    }
    const QList<Element*> elements = chosen();
    const ElementManager* manager = m_layer.elementManager();
    // Indexed by the kind.
    const QList<const Element*> moved = constParts(elements);
    const bool allowed[] = {manager->zCanMoveUp(moved), manager->zCanMoveDown(moved), manager->zCanMoveToTop(moved),
                            manager->zCanMoveToBottom(moved)};
    if (!allowed[kind])
        return nullptr;
    return std::make_unique<undo_cmds::LayerZMoveElementsCommand>(undo_cmds::forCommand(m_layer), elements, kind);
}

std::unique_ptr<QUndoCommand> SelectionCommands::setLocked(bool locked) const
{
    QList<Element*> elements = withoutEditedOwner(chosen());
    elements.erase(std::remove_if(elements.begin(), elements.end(),
                                  [locked](const Element* e) {
                                      // One locked only by its group or by the element whose state holds it has no
                                      // lock of its own to take off.
                                      return e->isLocked() == locked || (!locked && !e->model()->IsLocked());
                                  }),
                   elements.end());
    if (elements.isEmpty())
        return nullptr;
    return std::make_unique<undo_cmds::ChangeElementLockedCommand>(undo_cmds::forCommand(*m_layer.page()), elements,
                                                                   locked);
}

std::unique_ptr<QUndoCommand> SelectionCommands::hide() const
{
    const QList<Element*> elements = withoutEditedOwner(chosen());
    if (elements.isEmpty())
        return nullptr;
    return std::make_unique<undo_cmds::HideElementsCommand>(undo_cmds::forCommand(*m_layer.page()), elements);
}

std::unique_ptr<QUndoCommand> SelectionCommands::buildGroup() const
{
    const QList<Element*> elements = chosen();
    if (elements.size() < 2)
        return nullptr;
    // Elements with states are not grouped, nor the elements of a state, which stand in no group.
    if (m_layer.page()->isEditState()
        || std::any_of(elements.begin(), elements.end(), [](const Element* e) { return e->defaultState() != nullptr; }))
        return nullptr;
    return std::make_unique<undo_cmds::BuildGroupCommand>(undo_cmds::forCommand(m_layer), elements);
}

std::unique_ptr<QUndoCommand> SelectionCommands::cancelGroup() const
{
    const QList<Element*> groups = ofType(selected(), "group");
    if (groups.isEmpty())
        return nullptr;
    return std::make_unique<undo_cmds::CancelGroupCommand>(undo_cmds::forCommand(m_layer), groups);
}

std::unique_ptr<QUndoCommand> SelectionCommands::buildRadioGroup() const
{
    const QList<Element*> elements = selected();
    const QList<Element*> radios = ofType(elements, "radioButton");
    if (elements.size() < 2 || radios.size() < 2)
        return nullptr;
    return std::make_unique<undo_cmds::BuildRadioGroupCommand>(undo_cmds::forCommand(m_layer), radios);
}

std::unique_ptr<QUndoCommand> SelectionCommands::cancelRadioGroup() const
{
    const QList<Element*> radios = ofType(selected(), "radioButton");
    if (radios.isEmpty())
        return nullptr;
    return std::make_unique<undo_cmds::CancelRadioGroupCommand>(undo_cmds::forCommand(m_layer), radios);
}

std::unique_ptr<QUndoCommand> SelectionCommands::setExercise(const ztc::DragDropExercise& exercise) const
{
    return std::make_unique<undo_cmds::EditExerciseCommand>(undo_cmds::forCommand(m_layer), exercise, true);
}

std::unique_ptr<QUndoCommand> SelectionCommands::dismissExercise() const
{
    return setExercise(ztc::DragDropExercise(kEmptyExerciseId));
}
