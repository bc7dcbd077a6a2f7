#pragma once

#include "editor/undo/layers/layer_undo_command.h"

#include <QList>

class Element;

namespace undo_cmds {

/// Joins radio buttons into one new radio group, of which at most one stays checked: the first checked one in the
/// order given. The group id is drawn at construction, so every redo makes the same group.
class BuildRadioGroupCommand : public LayerUndoCommand
{
public:
    BuildRadioGroupCommand(Layer& layer, const QList<Element*>& elements, QUndoCommand* parent = nullptr);

    int radioGroupId() const { return m_groupId; }

    void redo() override;
    void undo() override;

private:
    struct Saved
    {
        Id id;
        int groupId;
        bool checked;
    };

    int m_groupId;
    QList<Saved> m_saved;
};

/// Dissolves the radio groups of radio buttons: every button of the layer in one of those groups leaves it.
class CancelRadioGroupCommand : public LayerUndoCommand
{
public:
    CancelRadioGroupCommand(Layer& layer, const QList<Element*>& elements, QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;

private:
    /// Gives each button its saved group, or none.
    void setGroups(Layer& layer, bool saved) const;

    QList<QPair<Id, int>> m_saved; // Button id and its radio group id.
};

} // namespace undo_cmds
