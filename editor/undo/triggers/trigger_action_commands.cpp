/*
 * Pastes actions into a case of a trigger and removes them from it. Both constructors build a list
 * of indexes with the command's own copies of the actions, and redo and undo put clones of these
 * in or take the actions at those indexes out. Trigger and case are named by id and index.
 * Variables and resources are handled around these steps, by helpers of the base class.
 */
#include "editor/undo/triggers/trigger_action_commands.h"

#include "editor/document/pages/page.h"
#include "editor/document/triggers/trigger_manager.h"
#include "editor/document/triggers/trigger_util.h"
#include "editor/undo/clipboard/trigger_mime_data.h"
#include "editor/undo/step_names.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_action.h"
#include "model/triggers/trigger_case.h"
#include "parser/trigger_fragments.h"

namespace undo_cmds {

namespace {

// Needs ascending indexes, as each one is the action's final place: with 1 and 3, the action for 3
// fits only once 1 is back. Clones are handed over so that the command keeps its own for the next
// run.
void insertActions(Page& page, Id triggerId, int caseIndex, const IndexedActions& actions)
{
    for (const auto& [index, action] : actions)
        page.triggerManager()->insertAction(triggerId, caseIndex, index, action->Clone().release());
}

void removeActions(Page& page, Id triggerId, int caseIndex, const IndexedActions& actions)
{
    // Goes from the highest index down, so that the indexes still to come stay right. Removing 1
    // before 3 would move the action at 3 to 2.
    for (auto entry = actions.crbegin(); entry != actions.crend(); ++entry)
        page.triggerManager()->removeAction(triggerId, caseIndex, entry->first);
}

} // namespace

AddTriggerActionsCommand::AddTriggerActionsCommand(Page& page, const ztc::Trigger& trigger, int caseIndex, int index,
                                                   const TriggerActionMimeData& data, ResolveConflictMethod method,
                                                   QUndoCommand* parent)
    : TriggerUndoCommand(page, method, parent)
    , m_triggerId(trigger.GetId())
    , m_caseIndex(caseIndex)
{
    setText(stepName("Paste"));
    // Without the case the list stays empty, and no variables are added.
    if (!trigger.GetCaseAt(caseIndex))
        return;
    addRelatedVariables(data.relatedVariables);
    const QHash<int, int> ids = genVariableMap();
    for (const TriggerActionMimeItem& item : data.triggerActionDataList()) {
        std::unique_ptr<ztc::TriggerAction> action(trigger_util::createNewTriggerAction(item.actionType));
        if (!action)
            continue;
        ztcparser::util::InitTriggerActionFromXml(action.get(), item.xml.toStdString());
        // The variables must have been added and mapped by now. Mapping comes before the two calls
        // below, so they see the action with its new variable ids.
        trigger_util::mapNewVariableId(*action, ids, variableNameMap());
        noteEffectActions(*action);
        keepResources(*action);
        // The index moves on only for actions that were created, which leaves no gaps: from index
        // 2, three items with an unknown second type get 2 and 3.
        m_actions.emplace_back(index++, std::move(action));
    }
}

AddTriggerActionsCommand::~AddTriggerActionsCommand() = default;

void AddTriggerActionsCommand::redo()
{
    Page* page = this->page();
    if (!page)
        return;
    // The variables are added before the actions that may refer to them; undo goes the other way
    // round.
    addRelatedVariables(relatedVariables());
    restoreResources();
    insertActions(*page, m_triggerId, m_caseIndex, m_actions);
    finishRedo(*page);
}

void AddTriggerActionsCommand::undo()
{
    Page* page = this->page();
    if (!page)
        return;
    refreshResources();
    removeActions(*page, m_triggerId, m_caseIndex, m_actions);
    removeAddedVariables();
    finishUndo(*page);
}

RemoveTriggerActionsCommand::RemoveTriggerActionsCommand(Page& page, const ztc::Trigger& trigger, int caseIndex,
                                                         const QList<int>& indexes, QUndoCommand* parent)
    : TriggerUndoCommand(page, parent)
    , m_triggerId(trigger.GetId())
    , m_caseIndex(caseIndex)
{
    setText(stepName("Delete Actions"));
    const ztc::TriggerCase* triggerCase = trigger.GetCaseAt(caseIndex);
    if (!triggerCase)
        return;
    // The ascending order is what insertActions and removeActions rely on. Indexes without an
    // action are left out.
    for (int index : ascending(indexes)) {
        if (const ztc::TriggerAction* action = triggerCase->GetActionAt(index)) {
            noteEffectActions(*action);
            keepResources(*action);
            m_actions.emplace_back(index, action->Clone());
        }
    }
}

RemoveTriggerActionsCommand::~RemoveTriggerActionsCommand() = default;

void RemoveTriggerActionsCommand::redo()
{
    Page* page = this->page();
    if (!page)
        return;
    // Runs while the actions are still in the case.
    refreshResources();
    removeActions(*page, m_triggerId, m_caseIndex, m_actions);
    finishRedo(*page);
}

void RemoveTriggerActionsCommand::undo()
{
    Page* page = this->page();
    if (!page)
        return;
    restoreResources();
    insertActions(*page, m_triggerId, m_caseIndex, m_actions);
    finishUndo(*page);
}

} // namespace undo_cmds
