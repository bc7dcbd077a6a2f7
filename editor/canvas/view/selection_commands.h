#pragma once

#include <QList>

#include <memory>

class Element;
class Layer;
class QUndoCommand;

namespace ztc {
struct DragDropExercise;
}

/// Builds the undo commands of the edits on the selection of one layer: removing, stacking, locking, hiding and
/// grouping elements, radio groups and the layer's drag-and-drop exercise. It reads the layer's selection and the
/// state being edited, changes nothing itself and needs no view; each function gives the command to push, or null when
/// the edit would change nothing. The layer must outlive the builder.
class SelectionCommands
{
public:
    explicit SelectionCommands(const Layer& layer);

    /// Removes the elements: a group whose members all go goes with them, a group left with one member is dissolved.
    /// While a state is edited, the state's own elements among them. `dissolvesGroup`, when given, tells whether a
    /// group is dissolved.
    std::unique_ptr<QUndoCommand> removal(const QList<Element*>& elements, bool* dissolvesGroup = nullptr) const;
    /// The removal of the unlocked selected elements.
    std::unique_ptr<QUndoCommand> removeSelected() const;
    /// 0 up one step, 1 down one step, 2 to the top, 3 to the bottom; null where the elements cannot move so.
    std::unique_ptr<QUndoCommand> zMove(int kind) const;
    std::unique_ptr<QUndoCommand> setLocked(bool locked) const;
    std::unique_ptr<QUndoCommand> hide() const;
    /// At least two elements, none with states and none of an edited state.
    std::unique_ptr<QUndoCommand> buildGroup() const;
    std::unique_ptr<QUndoCommand> cancelGroup() const;
    /// The radio buttons of a selection of at least two, when there are at least two.
    std::unique_ptr<QUndoCommand> buildRadioGroup() const;
    std::unique_ptr<QUndoCommand> cancelRadioGroup() const;
    /// Replaces the layer's exercise.
    std::unique_ptr<QUndoCommand> setExercise(const ztc::DragDropExercise& exercise) const;
    /// Replaces the layer's exercise by an empty one.
    std::unique_ptr<QUndoCommand> dismissExercise() const;

    /// The selected elements, where an element that shows one of its states stands for itself rather than through the
    /// element of that look that a click chooses; while a state is edited, what is selected in it.
    QList<Element*> chosen() const;
    /// Those of them that are not locked, nor the element whose state is edited.
    QList<Element*> unlockedChosen() const;

private:
    QList<Element*> selected() const;
    QList<Element*> unlockedSelected() const;

    const Layer& m_layer;
};
