#pragma once

#include "editor/undo/triggers/trigger_undo_command.h"

#include <QList>

#include <memory>
#include <utility>
#include <vector>

class TriggerActionMimeData;

namespace undo_cmds {

/// Indexes in a case, each with the action that belongs there.
using IndexedActions = std::vector<std::pair<int, std::unique_ptr<ztc::TriggerAction>>>;

/// Pastes actions into a case from `index` on. The variables that they carry join the courseware when the command is
/// made; undo takes out those that were added.
class AddTriggerActionsCommand : public TriggerUndoCommand
{
public:
    AddTriggerActionsCommand(Page& page, const ztc::Trigger& trigger, int caseIndex, int index,
                             const TriggerActionMimeData& data, ResolveConflictMethod method,
                             QUndoCommand* parent = nullptr);
    ~AddTriggerActionsCommand() override;

    void redo() override;
    void undo() override;

private:
    Id m_triggerId;
    int m_caseIndex;
    IndexedActions m_actions;
};

/// Removes the actions at the indexes that the case has.
class RemoveTriggerActionsCommand : public TriggerUndoCommand
{
public:
    RemoveTriggerActionsCommand(Page& page, const ztc::Trigger& trigger, int caseIndex, const QList<int>& indexes,
                                QUndoCommand* parent = nullptr);
    ~RemoveTriggerActionsCommand() override;

    void redo() override;
    void undo() override;

private:
    Id m_triggerId;
    int m_caseIndex;
    IndexedActions m_actions; ///< By ascending index.
};

} // namespace undo_cmds
