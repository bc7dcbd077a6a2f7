/*
 * Shared machinery for steps on a page's slice list. Timers name their slice by index and groups
 * sit at absolute times, so after a slice comes or goes followInsertion() or followRemoval()
 * renumbers the former and moves the latter, and followTrackEnd() settles groups near the end of
 * the track. Around that, a command keeps group times, effect uses, resource records and modified
 * flags for its undo.
 */
#include "editor/undo/media/media_undo_command.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/timer_manager.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/document/resources/media_resource_manager_wrapper.h"
#include "model/media_resource.h"
#include "model/page.h"

#include <algorithm>

namespace undo_cmds {

// The epoch is read now so that flagToRestore() can later tell whether a save came in between.
MediaUndoCommand::MediaUndoCommand(Page& page, QUndoCommand* parent)
    : QUndoCommand(parent)
    , m_courseware(page.courseware())
    , m_pageId(page.id())
    , m_pageModified(page.isModified())
    , m_mediaModified(page.primaryMedia()->isModified())
    , m_epoch(m_courseware ? m_courseware->flagEpoch() : 0)
{}

Courseware* MediaUndoCommand::courseware() const
{
    return m_courseware.data();
}

Page* MediaUndoCommand::page() const
{
    return m_courseware ? m_courseware->pageById(m_pageId) : nullptr;
}

// Another slice may lie under an unchanged time once the track has changed, so the manager is
// notified even when there is no time to set.
void MediaUndoCommand::placeGroup(EffectGroup& group, qint64 time)
{
    if (group.absoluteTime() == time)
        group.manager()->notifyGroupTimeChanged(&group);
    else
        group.setAbsoluteTime(time);
}

// Unplaced groups are recorded too, so a restore also takes off the time line those that were off
// it before.
MediaUndoCommand::GroupTimes MediaUndoCommand::groupTimes(const Page& page)
{
    GroupTimes times;
    for (const EffectGroup* group : page.effectManager()->groups())
        times.append({group->id(), group->absoluteTime()});
    return times;
}

void MediaUndoCommand::restoreGroupTimes(Page& page, const GroupTimes& times)
{
    EffectManager& effects = *page.effectManager();
    for (const auto& [id, time] : times) {
        if (EffectGroup* group = effects.groupById(id))
            placeGroup(*group, time);
    }
}

// References have to be those from before the insertion. When 3000 goes in at index 1, a timer of
// slice 1 then names slice 2, and a group of slice 1 at 4500 moves to 7500.
void MediaUndoCommand::followInsertion(Page& page, int index, qint64 length, bool groupsFromLast)
{
    TimerManager& timers = *page.timerManager();
    for (int k = 0; k < timers.count(); ++k) {
        if (timers.at(k)->mediaIndex >= index)
            ++timers.at(k)->mediaIndex;
    }
    QList<EffectGroup*> groups = page.effectManager()->groups();
    // Groups move later here. In a list ordered by time, walking from the last keeps a group from
    // passing one that has yet to move.
    if (groupsFromLast)
        std::reverse(groups.begin(), groups.end());
    for (EffectGroup* group : groups) {
        if (group->reference() >= index)
            placeGroup(*group, group->absoluteTime() + length);
    }
}

void MediaUndoCommand::followRemoval(Page& page, int index, qint64 length)
{
    TimerManager& timers = *page.timerManager();
    // Backwards, because removeAt() shifts the timers behind `k`, which have been handled by then.
    for (int k = timers.count() - 1; k >= 0; --k) {
        const int slice = timers.at(k)->mediaIndex;
        if (slice == index)
            timers.removeAt(k);
        else if (slice > index)
            --timers.at(k)->mediaIndex;
    }
    // A copy of the list, so the walk does not depend on what placing a group does to the
    // manager's own.
    const QList<EffectGroup*> groups = page.effectManager()->groups();
    for (EffectGroup* group : groups) {
        if (group->reference() == index)
            placeGroup(*group, -1);
        else if (group->reference() > index)
            placeGroup(*group, group->absoluteTime() - length);
    }
}

void MediaUndoCommand::keepEffectUses(const Page& page)
{
    // The three effect-use methods test the same flag, so it must not change between a redo and
    // its undo: a restore would then use counts that this redo never kept.
    if (m_recountsEffects)
        m_effectUses.keep(page);
}

void MediaUndoCommand::recountEffects(Page& page) const
{
    if (m_recountsEffects)
        EffectUses::count(page);
}

void MediaUndoCommand::restoreEffectUses(Page& page) const
{
    if (m_recountsEffects)
        m_effectUses.restore(page);
}

void MediaUndoCommand::followTrackEnd(Page& page)
{
    const MediaResourceManagerWrapper media(page.model()->GetMediaResources());
    for (EffectGroup* group : page.effectManager()->groups()) {
        const qint64 time = group->absoluteTime();
        // Negative times mean unplaced and are skipped; groups whose slice is still right are not
        // notified.
        if (time >= 0 && group->reference() != media.resourceIndexAt(time, true))
            group->manager()->notifyGroupTimeChanged(group);
    }
}

bool MediaUndoCommand::flagToRestore(bool modified) const
{
    // False only for something unmodified at construction with the epoch unchanged. If the epoch
    // was 4 then and is 5 now, undo marks even a formerly unmodified page as modified.
    return modified || !m_courseware || m_courseware->flagEpoch() != m_epoch;
}

void MediaUndoCommand::restorePageFlag(Page& page) const
{
    page.setModified(flagToRestore(m_pageModified));
}

void MediaUndoCommand::restoreFlags(Page& page) const
{
    restorePageFlag(page);
    // Setting the list's flag stamps its modification time.
    page.primaryMedia()->setModified(flagToRestore(m_mediaModified));
}

void MediaUndoCommand::keepResourcesOf(const ztc::MediaResource& slice)
{
    if (!m_courseware)
        return;
    // A set, so a slice with the same id in both fields keeps it once; empty ids are left out.
    ztc::ResourceIdSet ids;
    for (const std::string* id : {&slice.res, &slice.genRes}) {
        if (!id->empty())
            ids.insert(*id);
    }
    m_resources.keep(*m_courseware, ids);
}

void MediaUndoCommand::refreshResources()
{
    if (m_courseware)
        m_resources.refresh(*m_courseware);
}

void MediaUndoCommand::restoreResources()
{
    if (m_courseware)
        m_resources.renew(*m_courseware);
}

} // namespace undo_cmds
