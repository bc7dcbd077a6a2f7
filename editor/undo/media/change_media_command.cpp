/*
 * Changes the length of one slice and carries the page's timers and effect groups along. The
 * constructor notes the slice's old period, setDuration() works out which timers go or shift and
 * where each affected group lands, and redo() and undo() only replay those lists. The lists hold
 * timer indexes and group ids of the page as it was at setDuration(), so the page has to be in
 * that state again whenever redo() runs.
 */
#include "editor/undo/media/change_media_command.h"

#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/timer_manager.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/undo/step_names.h"

#include <algorithm>

namespace undo_cmds {

ChangeMediaCommand::ChangeMediaCommand(Page& page, int index, QUndoCommand* parent)
    : MediaUndoCommand(page, parent)
    , m_index(index)
{
    setText(stepName("Trim Clip"));
    // `index` has to name an existing slice; it is not checked here.
    const MediaResource slice = page.primaryMedia()->at(index);
    m_oldStart = slice.startTime();
    m_oldEnd = slice.endTime();
}

void ChangeMediaCommand::setDuration(qint64 duration, bool atEnd)
{
    // Cleared before the early returns below, so a refused or impossible length leaves -1, on
    // which both steps do nothing.
    m_duration = -1;
    m_removedTimers.clear();
    m_shiftedTimers.clear();
    m_oldGroupTimes.clear();
    m_newGroupTimes.clear();
    const Page* target = page();
    if (!target)
        return;
    // Moving the start keeps the end fixed, so the length is capped by the end time: a slice from
    // 2000 to 5000 can grow to 5000 at its start, which puts the start at 0.
    const MediaResource slice = target->primaryMedia()->at(m_index);
    // A slice neither ends past its file's end nor starts before its beginning.
    duration = std::max<qint64>(0, atEnd ? std::min(duration, slice.maxEndTime() - slice.startTime())
                                         : std::min({duration, slice.maxEndTime(), slice.endTime()}));
    // The page's XML keeps no slice without length: a trim to nothing is refused, and the steps change nothing.
    if (duration == 0 && m_oldEnd > m_oldStart)
        return;
    m_duration = duration;
    m_atEnd = atEnd;
    // Measured against the period noted at construction; negative for a trim.
    const qint64 delta = duration - (m_oldEnd - m_oldStart);

    // Timers count from their slice's beginning: a start that moves shifts them by the change.
    m_shift = atEnd ? 0 : delta;
    const TimerManager& timers = *target->timerManager();
    for (int k = 0; k < timers.count(); ++k) {
        const ztc::Timer& timer = *timers.at(k);
        if (timer.mediaIndex != m_index)
            continue;
        // With a slice of 3000 trimmed at its start to 2000, the shift is -1000: a timer at 1500
        // moves to 500, and one at 400 would land at -600 and is removed. In a trim at the end, a
        // timer exactly at the new length stays.
        const qint64 start = timer.start + m_shift;
        if (start < 0 || (atEnd && start > duration))
            m_removedTimers.append({k, timer});
        else if (m_shift != 0)
            m_shiftedTimers.append({k, timer});
    }

    for (const EffectGroup* group : target->effectManager()->groups()) {
        const int reference = group->reference();
        if (reference < m_index)
            continue;
        // Enough for groups of later slices; a group of this slice may yet be skipped or unplaced
        // with -1.
        qint64 time = group->absoluteTime() + delta;
        if (reference == m_index) {
            // The group's distance from the slice's new beginning.
            const qint64 relative = group->relativeTime() + m_shift;
            if (atEnd && relative <= duration)
                continue;
            if (atEnd || relative < 0)
                time = -1;
        }
        m_oldGroupTimes.append({group->id(), group->absoluteTime()});
        m_newGroupTimes.append({group->id(), time});
    }
}

void ChangeMediaCommand::redo()
{
    Page* target = page();
    if (!target || m_duration < 0)
        return;
    // Has to precede the changes to groups, since undo() restores the uses kept here.
    keepEffectUses(*target);
    // The track changes first, because placing a group looks up the slice under its new time.
    target->primaryMedia()->setResourceDuration(m_index, m_duration, m_atEnd);
    TimerManager& timers = *target->timerManager();
    // Starts are set while the recorded indexes still hold. The removals then run from the highest
    // index down: with 1 and 3 to go, removing 3 first leaves 1 where it was.
    for (const IndexedTimer& entry : qAsConst(m_shiftedTimers))
        timers.setTimerStart(entry.index, entry.timer.start + m_shift);
    for (int k = m_removedTimers.size() - 1; k >= 0; --k)
        timers.removeAt(m_removedTimers.at(k).index);
    EffectManager& effects = *target->effectManager();
    for (const GroupTime& entry : qAsConst(m_newGroupTimes)) {
        if (EffectGroup* group = effects.groupById(entry.groupId))
            placeGroup(*group, entry.time);
    }
    followTrackEnd(*target);
    recountEffects(*target);
    target->setModified(true);
}

void ChangeMediaCommand::undo()
{
    Page* target = page();
    if (!target || m_duration < 0)
        return;
    // Sets both ends, whichever of them had moved.
    target->primaryMedia()->setResourcePeriod(m_index, m_oldStart, m_oldEnd);
    TimerManager& timers = *target->timerManager();
    // Back at their places first, so that the indexes are those of the time they were recorded.
    for (const IndexedTimer& entry : qAsConst(m_removedTimers))
        timers.insert(entry.index, entry.timer);
    for (const IndexedTimer& entry : qAsConst(m_shiftedTimers))
        timers.setTimerStart(entry.index, entry.timer.start);
    EffectManager& effects = *target->effectManager();
    for (const GroupTime& entry : qAsConst(m_oldGroupTimes)) {
        if (EffectGroup* group = effects.groupById(entry.groupId))
            placeGroup(*group, entry.time);
    }
    followTrackEnd(*target);
    // Effect uses and flags come after the timers and groups are back, so the recorded values are
    // what the step ends with.
    restoreEffectUses(*target);
    restoreFlags(*target);
}

} // namespace undo_cmds
