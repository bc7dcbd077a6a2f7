/*
 * Adds, removes and edits whole triggers of a page, layer or element as undoable steps. Commands
 * keep their own clones together with the type and id of the owning object, which is looked up
 * again when a step needs it. Added triggers go to the end of the owner's list and removed ones
 * return to their recorded indexes. An edit either rewrites the live trigger or moves it to
 * another owner, depending on whether the event condition still points to the same object. Steps
 * bring kept resources back before content is inserted and refresh them before it is removed.
 */
#include "editor/undo/triggers/trigger_commands.h"

#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/triggers/trigger_manager.h"
#include "editor/document/triggers/trigger_texts.h"
#include "editor/document/triggers/trigger_util.h"
#include "editor/undo/clipboard/trigger_mime_data.h"
#include "editor/undo/step_names.h"
#include "model/layer.h"
#include "model/page.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_case.h"
#include "model/triggers/trigger_condition.h"
#include "model/triggers/trigger_list.h"
#include "parser/trigger_fragments.h"

namespace undo_cmds {

namespace {

/// The page, the layer or the element that triggers with this condition belong to; null when it is gone.
ztc::Object* ownerOf(Page& page, const ztc::TriggerCondition& condition)
{
    // The condition type decides where to look: a page condition needs no id, a layer condition
    // looks up sourceId among the layers, and the remaining types look it up among the elements.
    const int type = static_cast<int>(condition.type);
    if (trigger_util::isPageCondition(type))
        return page.model();
    if (trigger_util::isLayerCondition(type)) {
        Layer* layer = page.layerById(condition.sourceId);
        return layer ? layer->model() : nullptr;
    }
    Element* element = page.elementById(condition.sourceId, true);
    return element ? element->model() : nullptr;
}

bool sameOwner(const ztc::TriggerCondition& a, const ztc::TriggerCondition& b)
{
    // Two page conditions share their owner whatever their sourceId holds, because ownerOf()
    // ignores it for them. A page condition with sourceId 0 and one with 7 are thus the same
    // owner, and the edit stays in place.
    const bool pages = trigger_util::isPageCondition(static_cast<int>(a.type))
                       && trigger_util::isPageCondition(static_cast<int>(b.type));
    return pages || a.sourceId == b.sourceId;
}

} // namespace

// Adding

AddTriggersCommand::AddTriggersCommand(Page& page, const ztc::Object& object, const TriggerMimeData& data,
                                       ResolveConflictMethod method, QUndoCommand* parent)
    : TriggerUndoCommand(page, method, parent)
    , m_objectType(object.GetObjectType())
    , m_objectId(object.GetId())
{
    // Must run before genVariableMap(): it decides which pasted variables are merged or added, and
    // the ids and names used below come from that decision.
    addRelatedVariables(data.relatedVariables);
    setText(stepName("Paste"));
    const QHash<int, int> ids = genVariableMap();
    for (const TriggerMimeItem& item : data.triggerDataList()) {
        auto trigger = std::make_unique<ztc::Trigger>();
        ztcparser::util::InitTriggerFromXml(trigger.get(), item.xml.toStdString());
        // Rewrites the trigger's variable references from the pasted ids and names to those of
        // this courseware, so the recorded trigger can be inserted unchanged on every redo.
        trigger_util::mapNewVariableId(*trigger, ids, variableNameMap());
        trigger_util::nameNamelessCases(*trigger);
        noteEffectActions(*trigger);
        keepResources(*trigger);
        m_triggers.push_back(std::move(trigger));
    }
}

AddTriggersCommand::AddTriggersCommand(Page& page, const ztc::Object& object, const QList<ztc::Trigger*>& triggers,
                                       ResolveConflictMethod method, QUndoCommand* parent)
    : TriggerUndoCommand(page, method, parent)
    , m_objectType(object.GetObjectType())
    , m_objectId(object.GetId())
{
    addTriggers(triggers);
    setText(stepName("Add Trigger"));
}

AddTriggersCommand::~AddTriggersCommand() = default;

// Only records; the page sees the triggers at the next redo(). Null entries are skipped.
void AddTriggersCommand::addTriggers(const QList<ztc::Trigger*>& triggers)
{
    for (const ztc::Trigger* trigger : triggers) {
        if (!trigger)
            continue;
        noteEffectActions(*trigger);
        keepResources(*trigger);
        m_triggers.push_back(trigger->Clone());
        // Names are given to the clone, so the caller's trigger stays as it was.
        trigger_util::nameNamelessCases(*m_triggers.back());
    }
}

void AddTriggersCommand::redo()
{
    Page* page = this->page();
    if (!page)
        return;
    addRelatedVariables(relatedVariables());
    restoreResources();
    // When the owner is gone, nothing is inserted, but the variables and resources have come back
    // and the page is still marked modified.
    if (ztc::Object* object = trigger_util::targetObject(page, m_objectType, m_objectId)) {
        // The count is read afresh for each trigger, which keeps the recorded order: with four
        // triggers present, two new ones go in at 4 and 5.
        for (const auto& trigger : m_triggers)
            page->triggerManager()->insertTrigger(object, object->GetTriggers().GetCount(), *trigger);
    }
    finishRedo(*page);
}

void AddTriggersCommand::undo()
{
    Page* page = this->page();
    if (!page)
        return;
    refreshResources();
    removeAddedVariables();
    if (ztc::Object* object = trigger_util::targetObject(page, m_objectType, m_objectId)) {
        // Removal goes by id, so triggers that the owner already had are not touched, wherever the
        // added ones now stand.
        for (auto trigger = m_triggers.crbegin(); trigger != m_triggers.crend(); ++trigger)
            page->triggerManager()->removeTrigger(object, (*trigger)->GetId());
    }
    // Kept as the editor has always done it: undoing an addition leaves the page modified.
    finishRedo(*page);
}

// Removing

RemoveTriggersCommand::RemoveTriggersCommand(Page& page, const ztc::Object& object, const QList<int>& indexes,
                                             QUndoCommand* parent)
    : TriggerUndoCommand(page, parent)
    , m_objectType(object.GetObjectType())
    , m_objectId(object.GetId())
{
    setText(stepName("Delete Triggers"));
    for (int index : ascending(indexes)) {
        // An index without a trigger is skipped, so the command may record fewer entries than it
        // was given, or none.
        if (const ztc::Trigger* trigger = object.GetTriggers().GetAt(index)) {
            noteEffectActions(*trigger);
            keepResources(*trigger);
            m_triggers.emplace_back(index, trigger->Clone());
        }
    }
}

RemoveTriggersCommand::~RemoveTriggersCommand() = default;

void RemoveTriggersCommand::redo()
{
    Page* page = this->page();
    // Unlike the adding command, this one leaves the page and its modified flag alone when the
    // owner is gone.
    ztc::Object* object = page ? trigger_util::targetObject(page, m_objectType, m_objectId) : nullptr;
    if (!object)
        return;
    refreshResources();
    // The ids find the triggers here; the recorded indexes serve undo alone.
    for (auto entry = m_triggers.crbegin(); entry != m_triggers.crend(); ++entry)
        page->triggerManager()->removeTrigger(object, entry->second->GetId());
    finishRedo(*page);
}

void RemoveTriggersCommand::undo()
{
    Page* page = this->page();
    ztc::Object* object = page ? trigger_util::targetObject(page, m_objectType, m_objectId) : nullptr;
    if (!object)
        return;
    restoreResources();
    // Ascending order makes each index right when its turn comes. If B and D were removed from A
    // to E, A C E is left; B at 1 gives A B C E, and D at 3 then restores A B C D E.
    for (const auto& [index, trigger] : m_triggers)
        page->triggerManager()->insertTrigger(object, index, *trigger);
    finishUndo(*page);
}

// Changing

ChangeTriggerCommand::ChangeTriggerCommand(Page& page, const ztc::Object& object, const ztc::Trigger& oldTrigger,
                                           const ztc::Trigger& newTrigger, QUndoCommand* parent)
    : TriggerUndoCommand(page, parent)
    , m_objectType(object.GetObjectType())
    , m_objectId(object.GetId())
    , m_oldTrigger(oldTrigger.Clone())
    , m_newTrigger(newTrigger.Clone())
{
    setText(stepName("Edit Trigger"));
    // Only the edited version gets names for its nameless cases; the old clone stays as it was, so
    // that undo brings back just that.
    trigger_util::nameNamelessCases(*m_newTrigger);
    // Both versions are covered, because either one may be the content that comes back: the new
    // one on redo, the old one on undo.
    keepResources(oldTrigger);
    keepResources(newTrigger);
}

ChangeTriggerCommand::~ChangeTriggerCommand() = default;

void ChangeTriggerCommand::redo()
{
    Page* page = this->page();
    if (!page)
        return;
    // The effects are recounted inside change(), so only the flag is left to set here.
    change(*page, *m_oldTrigger, *m_newTrigger, true);
    page->setModified(true);
}

void ChangeTriggerCommand::undo()
{
    Page* page = this->page();
    if (!page)
        return;
    change(*page, *m_newTrigger, *m_oldTrigger, false);
    finishUndo(*page);
}

void ChangeTriggerCommand::change(Page& page, const ztc::Trigger& from, const ztc::Trigger& to, bool redo)
{
    const ztc::TriggerCondition* fromCondition = from.GetEventCondition();
    const ztc::TriggerCondition* toCondition = to.GetEventCondition();
    // Without an event condition on both sides the owners can't be compared, and the trigger is
    // left unchanged.
    if (!fromCondition || !toCondition)
        return;
    // Both sides count: an edit that drops the last effect action needs the recount as much as one
    // that adds the first.
    noteEffectActions(from);
    noteEffectActions(to);
    // Refreshing comes first, to take the current records; restoring then adds those that the
    // incoming version needs and the courseware has lost.
    refreshResources();
    restoreResources();
    // The same owner means that the trigger can keep its place in the list and its id; another
    // owner means taking it out of one list and appending it to the other.
    if (sameOwner(*fromCondition, *toCondition)) {
        changeInPlace(page, from, to, redo);
    } else {
        TriggerManager& triggers = *page.triggerManager();
        // Removed first, for the removal takes the id out of the manager's index, and the moved trigger keeps it.
        if (ztc::Object* owner = ownerOf(page, *fromCondition))
            triggers.removeTrigger(owner, from.GetId());
        if (ztc::Object* owner = ownerOf(page, *toCondition))
            triggers.insertTrigger(owner, owner->GetTriggers().GetCount(), to);
    }
    recountEffects(page);
}

void ChangeTriggerCommand::changeInPlace(Page& page, const ztc::Trigger& from, const ztc::Trigger& to, bool redo) const
{
    // The live trigger keeps its id; an edited copy may have come with another one, which undo then changes back from.
    TriggerManager& triggers = *page.triggerManager();
    ztc::Trigger* live = triggers.triggerById(from.GetId()).second;
    if (!live)
        live = triggers.triggerById(to.GetId()).second;
    if (!live)
        return;
    // The condition and the cases are replaced on the live object, so its id and its position in
    // the owner's list survive.
    live->SetEventCondition(to.GetEventCondition());
    live->RemoveCases();
    // The edit renames a doubled case; undo puts the cases back as they were, which a paste may have left doubled.
    for (const ztc::TriggerCase* triggerCase : to.GetCases()) {
        // Has to be asked before AddCase(), since afterwards the added case itself would make the
        // name exist. For two cases named A, the first finds the name free and keeps it; the
        // second finds it taken and gets a generated one.
        const bool taken = redo && live->ExistCaseName(triggerCase->GetName());
        ztc::TriggerCase* added = live->AddCase(*triggerCase);
        if (taken)
            added->SetName(trigger_util::genCaseName(*live).toStdString());
    }
    // Announced last, when the condition and all cases are in place, so that listeners don't see a
    // half-built trigger.
    triggers.announceTriggerChanged(trigger_util::targetObject(&page, m_objectType, m_objectId), live->GetId());
}

} // namespace undo_cmds
