/*
 * Pastes, deletes and renames the cases of a single trigger as undoable steps. The constructors
 * only record: they copy cases with their target indexes, note effect use and keep resource
 * records, while the trigger itself is changed in redo() and undo() through the page's trigger
 * manager. Pasting and deleting are mirror images built on the same two helpers. Both depend on
 * m_cases being in ascending index order, and on the trigger having the same cases at each step as
 * when the step was last reversed.
 */
#include "editor/undo/triggers/trigger_case_commands.h"

#include "editor/document/pages/page.h"
#include "editor/document/triggers/trigger_manager.h"
#include "editor/document/triggers/trigger_texts.h"
#include "editor/document/triggers/trigger_util.h"
#include "editor/undo/clipboard/trigger_mime_data.h"
#include "editor/undo/step_names.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_case.h"
#include "parser/trigger_fragments.h"

#include <QSet>

namespace undo_cmds {

namespace {

void insertCases(Page& page, Id triggerId, const IndexedCases& cases)
{
    // Ascending order lets each index be the final one: by the time a case goes in, the recorded
    // cases before it are already in place.
    for (const auto& [index, triggerCase] : cases)
        page.triggerManager()->insertCase(triggerId, index, *triggerCase);
}

void removeCases(Page& page, Id triggerId, const IndexedCases& cases)
{
    // Backwards, so that a removal doesn't shift the indexes still to come. With cases A to E and
    // indexes 1 and 3, D goes first and then B; starting with B would move D to 2 and make index 3
    // hit E.
    for (auto entry = cases.crbegin(); entry != cases.crend(); ++entry)
        page.triggerManager()->removeCase(triggerId, entry->first);
}

} // namespace

AddTriggerCasesCommand::AddTriggerCasesCommand(Page& page, const ztc::Trigger& trigger, int index,
                                               const TriggerCaseMimeData& data, ResolveConflictMethod method,
                                               QUndoCommand* parent)
    : TriggerUndoCommand(page, method, parent)
    , m_triggerId(trigger.GetId())
{
    setText(stepName("Paste"));
    addRelatedVariables(data.relatedVariables);
    // Has to follow addRelatedVariables(), which fills the map; before that it is empty and the
    // pasted cases would keep their foreign variable ids.
    const QHash<int, int> ids = genVariableMap();
    QSet<QString> names;
    for (const ztc::TriggerCase* existing : trigger.GetCases())
        names.insert(QString::fromStdString(existing->GetName()));
    for (const TriggerCaseMimeItem& item : data.triggerCaseDataList()) {
        auto triggerCase = std::make_unique<ztc::TriggerCase>();
        ztcparser::util::InitTriggerCaseFromXml(triggerCase.get(), item.xml.toStdString());
        // Only the names given here are taken; pasted cases may share a name that the trigger lacks. A case without
        // a name gets the one that the list shows for its place, and keeps it wherever it moves.
        const QString given = QString::fromStdString(triggerCase->GetName());
        if (given.isEmpty() || names.contains(given)) {
            const QString name =
                given.isEmpty() ? trigger_util::nameForNamelessCase(names, index) : trigger_util::genCaseName(names);
            triggerCase->SetName(name.toStdString());
            // A generated name counts as taken for the rest of the paste, so the next case that
            // needs one gets a different name.
            names.insert(name);
        }
        noteEffectActions(*triggerCase);
        keepResources(*triggerCase);
        trigger_util::mapNewVariableId(*triggerCase, ids, variableNameMap());
        // The cases take consecutive places: three cases pasted at 2 are recorded at 2, 3 and 4.
        // The increment also moves on the place from which the next nameless case is named.
        m_cases.emplace_back(index++, std::move(triggerCase));
    }
}

AddTriggerCasesCommand::~AddTriggerCasesCommand() = default;

void AddTriggerCasesCommand::redo()
{
    Page* page = this->page();
    if (!page)
        return;
    // On the first redo the variables are still there from the constructor, and the manager
    // refuses them; after an undo this call brings them back with the same ids.
    addRelatedVariables(relatedVariables());
    restoreResources();
    insertCases(*page, m_triggerId, m_cases);
    finishRedo(*page);
}

void AddTriggerCasesCommand::undo()
{
    Page* page = this->page();
    if (!page)
        return;
    // Comes before the removal, to catch the resource records in their latest state while the
    // cases still use them.
    refreshResources();
    removeCases(*page, m_triggerId, m_cases);
    removeAddedVariables();
    finishUndo(*page);
}

RemoveTriggerCasesCommand::RemoveTriggerCasesCommand(Page& page, const ztc::Trigger& trigger, const QList<int>& indexes,
                                                     QUndoCommand* parent)
    : TriggerUndoCommand(page, parent)
    , m_triggerId(trigger.GetId())
{
    setText(stepName("Delete Cases"));
    // Duplicates must go as well as disorder: an index recorded twice would be removed twice,
    // taking the following case with it.
    for (int index : ascending(indexes)) {
        if (const ztc::TriggerCase* triggerCase = trigger.GetCaseAt(index)) {
            noteEffectActions(*triggerCase);
            keepResources(*triggerCase);
            // A copy, for undo has to rebuild the case after the trigger has dropped its own.
            m_cases.emplace_back(index, std::make_unique<ztc::TriggerCase>(*triggerCase));
        }
    }
}

RemoveTriggerCasesCommand::~RemoveTriggerCasesCommand() = default;

void RemoveTriggerCasesCommand::redo()
{
    Page* page = this->page();
    if (!page)
        return;
    refreshResources();
    removeCases(*page, m_triggerId, m_cases);
    finishRedo(*page);
}

void RemoveTriggerCasesCommand::undo()
{
    Page* page = this->page();
    if (!page)
        return;
    restoreResources();
    insertCases(*page, m_triggerId, m_cases);
    finishUndo(*page);
}

RenameTriggerCaseCommand::RenameTriggerCaseCommand(Page& page, const ztc::Trigger& trigger, int caseIndex,
                                                   const QString& name, QUndoCommand* parent)
    : TriggerUndoCommand(page, parent)
    , m_triggerId(trigger.GetId())
    , m_caseIndex(caseIndex)
    , m_newName(name)
{
    setText(stepName("Rename Case"));
    if (const ztc::TriggerCase* triggerCase = trigger.GetCaseAt(caseIndex))
        m_oldName = QString::fromStdString(triggerCase->GetName());
}

void RenameTriggerCaseCommand::redo()
{
    Page* page = this->page();
    if (!page)
        return;
    // The case is found by index, not by name, so the step relies on the stack's order to have the
    // same case at that place again. No effect actions are noted by this command, so finishRedo()
    // only marks the page modified.
    page->triggerManager()->setCaseName(m_triggerId, m_caseIndex, m_newName);
    finishRedo(*page);
}

void RenameTriggerCaseCommand::undo()
{
    Page* page = this->page();
    if (!page)
        return;
    page->triggerManager()->setCaseName(m_triggerId, m_caseIndex, m_oldName);
    finishUndo(*page);
}

} // namespace undo_cmds
