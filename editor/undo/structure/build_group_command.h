#pragma once

#include "editor/undo/layers/group_layouts.h"
#include "editor/undo/layers/layer_undo_command.h"

#include <QList>
#include <QMap>

#include <memory>

class Element;

namespace undo_cmds {

class CancelGroupCommand;

/// Groups top-level elements; selected groups are dissolved and their members join the new group. The group is
/// fitted around its members, and keeps the id of the first redo.
class BuildGroupCommand : public LayerUndoCommand
{
public:
    BuildGroupCommand(Layer& layer, const QList<Element*>& elements, QUndoCommand* parent = nullptr);
    ~BuildGroupCommand() override;

    Id groupId() const { return m_groupId; }

    void redo() override;
    void undo() override;

private:
    QMap<Id, int> m_zValues;
    QList<Id> m_memberIds;
    std::unique_ptr<CancelGroupCommand> m_ungroup;
    Id m_groupId = 0;
    GroupLayouts m_layouts; // Of the members as they were at the top level.
};

} // namespace undo_cmds
