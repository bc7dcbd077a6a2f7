#pragma once

#include "editor/undo/states/state_undo_command.h"

#include <QList>
#include <QMap>
#include <QPoint>
#include <QString>

#include <memory>
#include <vector>

class ElementMimeData;

namespace ztc {
class Element;
class State;
} // namespace ztc

/// The undoable edits of element states. Each setup operation makes the change; see StateUndoCommand.
namespace undo_cmds {

/// Begins to edit a state, coming from another one or from none.
class BeginEditStateCommand : public StateUndoCommand
{
public:
    using StateUndoCommand::StateUndoCommand;
    void setState(State* previous, State* next);
    void undo() override;
    void redo() override;

private:
    StateInfo m_previous;
    StateInfo m_next;
};

class EndEditStateCommand : public StateUndoCommand
{
public:
    using StateUndoCommand::StateUndoCommand;
    void end(State* state);
    void undo() override;
    void redo() override;

private:
    StateInfo m_state;
};

/// Gives an element without states its "normal" state, whose main element carries the element's present look. A text
/// loses the effects that cannot play while it shows states.
class AddNormalStateCommand : public StateUndoCommand
{
public:
    explicit AddNormalStateCommand(Element* element, QUndoCommand* parent = nullptr);
    ~AddNormalStateCommand() override;
    void add();
    void undo() override;
    void redo() override;

private:
    void replaceElement(const ztc::Element& look);

    std::unique_ptr<ztc::Element> m_before;
    std::unique_ptr<ztc::Element> m_after;
};

/// Adds a state that the state editor made: a copy of the source state under a new id and name, with its main
/// element only unless `copy`.
class AddStateCommand : public StateUndoCommand
{
public:
    using StateUndoCommand::StateUndoCommand;
    ~AddStateCommand() override;
    void add(Id sourceStateId, std::unique_ptr<ztc::State> state, bool copy);
    void undo() override;
    void redo() override;

private:
    std::unique_ptr<ztc::State> m_state;
    Id m_sourceStateId = 0;
};

/// Deletes a state other than "normal". Deleting the default state makes "normal" the default; undo gives it back.
class DeleteStateCommand : public StateUndoCommand
{
public:
    using StateUndoCommand::StateUndoCommand;
    ~DeleteStateCommand() override;
    void del(Id stateId);
    void undo() override;
    void redo() override;

private:
    std::unique_ptr<ztc::State> m_state;
    Id m_nextStateId = 0;
    int m_index = -1;
    bool m_wasDefault = false;
};

class ChangeDefaultStateCommand : public StateUndoCommand
{
public:
    using StateUndoCommand::StateUndoCommand;
    void setState(Id stateId);
    void undo() override;
    void redo() override;

private:
    void apply(Id stateId);

    Id m_oldDefaultId = 0;
    Id m_newDefaultId = 0;
};

/// Takes a state back to the default look: its main element gets the default state's geometry, its other elements go.
class ResetStateCommand : public StateUndoCommand
{
public:
    using StateUndoCommand::StateUndoCommand;
    ~ResetStateCommand() override;
    void reset(Id stateId);
    void undo() override;
    void redo() override;

private:
    void replaceState(const ztc::State& content);

    std::unique_ptr<ztc::State> m_before;
    std::unique_ptr<ztc::State> m_after;
};

/// Adds a new element of an editor type to the state being edited, above the state's elements, and selects it alone,
/// so that the edit goes on with it; or pastes copied ones there. Undo deletes them and gives back the selection; redo
/// puts back the elements that add(), addPicture() or paste() made, with their ids, places and names.
class AddStateElementCommand : public StateUndoCommand
{
public:
    AddStateElementCommand(State* state, const QString& type, QUndoCommand* parent = nullptr);
    ~AddStateElementCommand() override;
    /// Null, and nothing changed, when the type makes no element.
    Element* add();
    /// Adds a picture of an imported file instead, at `pos` or where the layer puts new elements
    /// (Constants::kInvalidElementPos); the type is not used. Null when the file makes no picture.
    Element* addPicture(const QString& path, const QPoint& pos);
    /// Pastes the copied elements instead, in their order above the state's elements, each moved 10 × `step` pixels
    /// right and down as on the layer; the type is not used. They come without effects and triggers, which a state's
    /// look does not play. False, and nothing changed, unless every element is of a kind that a state's look holds
    /// (element_util::isSupportStates()) and has no states of its own.
    bool paste(const ElementMimeData& record, int step);
    void undo() override;
    void redo() override;

private:
    /// Records the elements that add(), addPicture() or paste() made and selects them alone.
    void made(const QList<Element*>& elements);
    /// Puts the elements into the state and selects them alone.
    void adopt(const std::vector<std::unique_ptr<ztc::Element>>& elements);

    Id m_stateId = 0;
    QString m_type;
    std::vector<std::unique_ptr<ztc::Element>> m_added;
    QList<Id> m_selectedBefore;
};

/// Deletes elements that the state being edited added to its look; its main element stays. Undo puts them back with
/// their ids, places and stacking, selected.
class RemoveStateElementsCommand : public StateUndoCommand
{
public:
    RemoveStateElementsCommand(State* state, QUndoCommand* parent = nullptr);
    ~RemoveStateElementsCommand() override;
    /// Deletes those of `elements` that are additions of the state; false when there is none.
    bool remove(const QList<Element*>& elements);
    void undo() override;
    void redo() override;

private:
    void removeAgain();

    Id m_stateId = 0;
    std::vector<std::unique_ptr<ztc::Element>> m_removed;
};

/// Restacks elements of the state being edited among the state's elements, as the canvas's z-order actions do for the
/// layer's own elements; kind as ZMove. The state's stacking against the rest of the layer stays.
class ZMoveStateElementsCommand : public StateUndoCommand
{
public:
    ZMoveStateElementsCommand(State* state, int kind, QUndoCommand* parent = nullptr);
    /// Restacks those of `elements` that belong to the state; false when that changes nothing.
    bool move(const QList<Element*>& elements);
    void undo() override;
    void redo() override;

private:
    void apply(const QMap<Id, int>& values);

    Id m_stateId = 0;
    int m_kind = 0;
    QMap<Id, int> m_before;
    QMap<Id, int> m_after;
};

} // namespace undo_cmds
