/*
 * Takes a set of slices out of a page's media and can rebuild the page around them. The
 * constructor copies the slices, their timers and the group times while the page is still whole.
 * Redo removes from the highest index down, and undo inserts from the lowest up, so the recorded
 * indexes hold in both directions. Undo then adds timers, group times, effect uses and flags, in
 * that order.
 */
#include "editor/undo/media/remove_medias_command.h"

#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/timer_manager.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/undo/step_names.h"

#include <algorithm>

namespace undo_cmds {

RemoveMediasCommand::RemoveMediasCommand(Page& page, const QList<int>& indexes, QUndoCommand* parent)
    : MediaUndoCommand(page, parent)
{
    setText(stepName("Delete Clips"));
    const MediaResourceManager& media = *page.primaryMedia();
    QList<int> sorted;
    for (int index : indexes) {
        // Invalid and repeated indexes drop out: 3, 1, 3, 9 on a page of five slices becomes 1, 3
        // after sorting.
        if (index >= 0 && index < media.count() && !sorted.contains(index))
            sorted.append(index);
    }
    std::sort(sorted.begin(), sorted.end());

    const TimerManager& timers = *page.timerManager();
    for (int index : qAsConst(sorted)) {
        RemovedSlice entry{index, *media.at(index).model(), {}};
        // The position k is the timer's place before anything is removed, which undo needs to
        // restore the timer order.
        for (int k = 0; k < timers.count(); ++k) {
            if (timers.at(k)->mediaIndex == index)
                entry.timers.append({k, *timers.at(k)});
        }
        keepResourcesOf(entry.slice);
        m_entries.append(entry);
    }
    m_groupTimes = groupTimes(page);
}

void RemoveMediasCommand::redo()
{
    Page* target = page();
    if (!target)
        return;
    refreshResources();
    keepEffectUses(*target);
    MediaResourceManager& media = *target->primaryMedia();
    // Going down keeps the smaller indexes true. If slice 1 went before slice 3, the latter would
    // already stand at 2.
    for (int k = m_entries.size() - 1; k >= 0; --k) {
        const RemovedSlice& entry = m_entries.at(k);
        media.removeAt(entry.index);
        // The duration comes from the copy, as the slice itself has left the list.
        followRemoval(*target, entry.index, entry.slice.GetDuration());
    }
    recountEffects(*target);
    target->setModified(true);
}

void RemoveMediasCommand::undo()
{
    Page* target = page();
    if (!target)
        return;
    restoreResources();
    // All slices first, so that the timers and groups put back find the track as it was.
    MediaResourceManager& media = *target->primaryMedia();
    TimerManager& timers = *target->timerManager();
    QList<QPair<int, ztc::Timer>> removedTimers;
    for (const RemovedSlice& entry : qAsConst(m_entries)) {
        media.insert(entry.index, MediaResource(entry.slice));
        // Remaining timers make room for the slice. With 1 and 3 removed, a timer of old slice 4
        // names 2 and climbs to 3, then 4. The removed timers are not in the list yet, so their
        // original indexes stay untouched.
        for (int k = 0; k < timers.count(); ++k) {
            if (timers.at(k)->mediaIndex >= entry.index)
                ++timers.at(k)->mediaIndex;
        }
        removedTimers.append(entry.timers);
    }
    // By ascending index, each timer goes back to its place among the others.
    std::sort(removedTimers.begin(), removedTimers.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [index, timer] : qAsConst(removedTimers))
        timers.insert(index, timer);
    restoreGroupTimes(*target, m_groupTimes);
    restoreEffectUses(*target);
    restoreFlags(*target);
}

} // namespace undo_cmds
