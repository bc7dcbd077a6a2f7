#pragma once

#include "editor/undo/triggers/trigger_undo_command.h"

#include <QList>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class TriggerCaseMimeData;

namespace undo_cmds {

/// Indexes in a trigger, each with the case that belongs there.
using IndexedCases = std::vector<std::pair<int, std::unique_ptr<ztc::TriggerCase>>>;

/// Pastes cases into a trigger from `index` on; a pasted case whose name the trigger has gets a free one. The
/// variables that they carry join the courseware when the command is made; undo takes out those that were added.
class AddTriggerCasesCommand : public TriggerUndoCommand
{
public:
    AddTriggerCasesCommand(Page& page, const ztc::Trigger& trigger, int index, const TriggerCaseMimeData& data,
                           ResolveConflictMethod method, QUndoCommand* parent = nullptr);
    ~AddTriggerCasesCommand() override;

    void redo() override;
    void undo() override;

private:
    Id m_triggerId;
    IndexedCases m_cases;
};

/// Removes the cases at the indexes that the trigger has.
class RemoveTriggerCasesCommand : public TriggerUndoCommand
{
public:
    RemoveTriggerCasesCommand(Page& page, const ztc::Trigger& trigger, const QList<int>& indexes,
                              QUndoCommand* parent = nullptr);
    ~RemoveTriggerCasesCommand() override;

    void redo() override;
    void undo() override;

private:
    Id m_triggerId;
    IndexedCases m_cases; ///< By ascending index.
};

class RenameTriggerCaseCommand : public TriggerUndoCommand
{
public:
    /// The old name is empty when the trigger has no case at the index.
    RenameTriggerCaseCommand(Page& page, const ztc::Trigger& trigger, int caseIndex, const QString& name,
                             QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;

private:
    Id m_triggerId;
    int m_caseIndex;
    QString m_oldName;
    QString m_newName;
};

} // namespace undo_cmds
