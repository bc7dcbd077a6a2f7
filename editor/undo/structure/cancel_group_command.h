#pragma once

#include "editor/undo/layers/group_layouts.h"
#include "editor/undo/layers/layer_undo_command.h"

#include <QList>
#include <QMap>
#include <QPair>

#include <memory>

class Element;

namespace undo_cmds {

class RemoveElementsCommand;

/// Dissolves the groups among the elements: the members go to the top level just above where the group was, and the
/// empty groups are removed. Undo brings the groups back with their ids, members, layouts and z values.
class CancelGroupCommand : public LayerUndoCommand
{
public:
    CancelGroupCommand(Layer& layer, const QList<Element*>& elements, QUndoCommand* parent = nullptr);
    ~CancelGroupCommand() override;

    void redo() override;
    void undo() override;

private:
    QMap<Id, int> m_zValues;
    QList<Id> m_groupIds;
    QList<QPair<Id, Id>> m_memberships;               // Group id and member id, the members of each group in order.
    std::unique_ptr<RemoveElementsCommand> m_removal; // Of the emptied groups, made by the first redo.
    GroupLayouts m_layouts;
};

/// Dissolves groups and then removes elements, as cutting or deleting all but one member of a group does.
class CancelAndRemoveGroupCommand : public LayerUndoCommand
{
public:
    CancelAndRemoveGroupCommand(Layer& layer, const QList<Element*>& groups, const QList<Element*>& elements,
                                QUndoCommand* parent = nullptr);
    ~CancelAndRemoveGroupCommand() override;

    void redo() override;
    void undo() override;

private:
    std::unique_ptr<CancelGroupCommand> m_ungroup;
    std::unique_ptr<RemoveElementsCommand> m_removal;
};

} // namespace undo_cmds
