/*
 * Gives the trigger commands their shared steps: finding the page, tracking effect use, keeping
 * resource records and setting the modified flag. Derived constructors call noteEffectActions()
 * and keepResources() for what they record. Their steps then restore or refresh the resources
 * around the change and finish with finishRedo() or finishUndo(), which act on what was noted.
 */
#include "editor/undo/triggers/trigger_undo_command.h"

#include "editor/document/effects/effect_manager.h"
#include "editor/document/pages/page.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_action.h"
#include "model/triggers/trigger_case.h"

#include <algorithm>

namespace undo_cmds {

TriggerUndoCommand::TriggerUndoCommand(Page& page, QUndoCommand* parent)
    : TriggerUndoCommand(page, ResolveConflictMethod::NoConflict, parent)
{}

// The page's flag is recorded here, before the body of a derived constructor runs, so nothing done
// there can show in it.
TriggerUndoCommand::TriggerUndoCommand(Page& page, ResolveConflictMethod method, QUndoCommand* parent)
    : UndoCommand(*page.courseware(), method, parent)
    , m_pageId(page.id())
    , m_pageFlag(recordFlag(page.isModified()))
{}

Page* TriggerUndoCommand::page() const
{
    Courseware* document = courseware();
    return document ? document->pageById(m_pageId) : nullptr;
}

QList<int> TriggerUndoCommand::ascending(QList<int> indexes)
{
    std::sort(indexes.begin(), indexes.end());
    // std::unique drops only neighbouring duplicates and so needs the sort before it: 3, 1, 3
    // becomes 1, 3, 3 and then 1, 3.
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    return indexes;
}

void TriggerUndoCommand::noteEffectActions(const ztc::Trigger& trigger)
{
    // The flag only ever goes from false to true, so one effect among many recorded triggers is
    // enough.
    m_hasEffectAction = m_hasEffectAction || trigger.ExistEffectAction();
}

void TriggerUndoCommand::noteEffectActions(const ztc::TriggerCase& triggerCase)
{
    m_hasEffectAction = m_hasEffectAction || triggerCase.ContainsEffectAction();
}

void TriggerUndoCommand::noteEffectActions(const ztc::TriggerAction& action)
{
    m_hasEffectAction = m_hasEffectAction || action.type == ztc::ActionType::Effect;
}

void TriggerUndoCommand::keepResources(const ztc::Trigger& trigger)
{
    ztc::ResourceIdSet ids;
    trigger.GetResourceList(ids);
    keepResourceIds(ids);
}

void TriggerUndoCommand::keepResources(const ztc::TriggerCase& triggerCase)
{
    ztc::ResourceIdSet ids;
    triggerCase.GetResourceList(ids);
    keepResourceIds(ids);
}

void TriggerUndoCommand::keepResources(const ztc::TriggerAction& action)
{
    // A single action contributes a resource only when it is a sound effect action; others leave
    // the kept set alone.
    if (const auto* sound = action.As<ztc::SoundEffectAction>())
        keepResourceIds({sound->resourceId});
}

void TriggerUndoCommand::keepResourceIds(const ztc::ResourceIdSet& ids)
{
    Courseware* document = courseware();
    // The size shows whether an id was new. Keeping a resource that is already in the set leaves
    // the size as it was and spares the rebuild; a new id has the records taken again for the
    // whole set.
    const std::size_t before = m_resourceIds.size();
    for (const std::string& id : ids)
        ztc::AddResourceId(m_resourceIds, id);
    if (document && m_resourceIds.size() != before)
        m_resources = ContentDependencies(*document, {}, m_resourceIds);
}

void TriggerUndoCommand::refreshResources()
{
    if (const Courseware* document = courseware())
        m_resources.refreshResources(*document);
}

void TriggerUndoCommand::restoreResources() const
{
    if (Courseware* document = courseware())
        m_resources.restore(*document);
}

void TriggerUndoCommand::recountEffects(Page& page) const
{
    // The page may have no effect manager, in which case there is nothing to recount.
    if (m_hasEffectAction && page.effectManager())
        page.effectManager()->updateEffectsUsedTimesAndPurposes();
}

void TriggerUndoCommand::finishRedo(Page& page) const
{
    recountEffects(page);
    page.setModified(true);
}

void TriggerUndoCommand::finishUndo(Page& page) const
{
    recountEffects(page);
    // Undo may clear the flag again, where finishRedo() sets it in any case.
    restoreModified(page, m_pageFlag);
}

} // namespace undo_cmds
