/*
 * Adds, removes and changes the timers of a page through its timer manager. The commands name a
 * timer by its index, so undo and redo must run in stack order for the index to mean the same
 * timer. The page is fetched again on each run, and nothing happens when it is gone.
 */
#include "editor/undo/timers/timer_commands.h"

#include "editor/document/pages/page.h"
#include "editor/document/pages/timer_manager.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/undo/step_names.h"

#include <algorithm>
#include <limits>

namespace undo_cmds {

namespace {

/// A timer's duration is stored in 32 bits.
int storedDuration(qint64 duration)
{
    // Clamping keeps a long duration from wrapping round: 3,000,000,000 becomes 2,147,483,647,
    // where a plain cast would usually give a negative number.
    return static_cast<int>(
        std::clamp<qint64>(duration, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

AddTimerCommand::AddTimerCommand(Page& page, int mediaIndex, qint64 start, qint64 duration, QUndoCommand* parent)
    : MediaUndoCommand(page, parent)
    , m_timer{mediaIndex, start, storedDuration(duration), false}
{
    setText(stepName("Add Timer"));
}

void AddTimerCommand::redo()
{
    Page* target = page();
    if (!target)
        return;
    // Read before the timer is added: on a page with 3 timers the new one gets index 3, which undo
    // then removes.
    m_timerIndex = target->timerManager()->count();
    target->timerManager()->add(m_timer);
    target->setModified(true);
}

void AddTimerCommand::undo()
{
    Page* target = page();
    if (!target || m_timerIndex < 0)
        return;
    target->timerManager()->removeAt(m_timerIndex);
    restorePageFlag(*target);
}

RemoveTimerCommand::RemoveTimerCommand(Page& page, int timerIndex, QUndoCommand* parent)
    : MediaUndoCommand(page, parent)
    , m_timerIndex(timerIndex)
{
    setText(stepName("Delete Timer"));
    // With no timer at the index, m_found stays false and both redo and undo do nothing.
    if (const ztc::Timer* timer = page.timerManager()->at(timerIndex)) {
        m_timer = *timer;
        m_found = true;
    }
}

void RemoveTimerCommand::redo()
{
    Page* target = page();
    if (!target || !m_found)
        return;
    target->timerManager()->removeAt(m_timerIndex);
    target->setModified(true);
}

void RemoveTimerCommand::undo()
{
    Page* target = page();
    if (!target || !m_found)
        return;
    target->timerManager()->insert(m_timerIndex, m_timer);
    restorePageFlag(*target);
}

ChangeTimerCommand::ChangeTimerCommand(Page& page, int timerIndex, qint64 time, qint64 duration, bool autoPlaying,
                                       QUndoCommand* parent)
    : MediaUndoCommand(page, parent)
    , m_timerIndex(timerIndex)
    , m_time(time)
    , m_duration(storedDuration(duration))
    , m_autoPlaying(autoPlaying)
{
    setText(stepName("Timer Settings"));
    if (const ztc::Timer* timer = page.timerManager()->at(timerIndex)) {
        m_old = *timer;
        m_found = true;
    }
}

void ChangeTimerCommand::redo()
{
    Page* target = page();
    ztc::Timer* timer = target ? target->timerManager()->at(m_timerIndex) : nullptr;
    if (!timer || !m_found)
        return;
    const MediaResourceManager& media = *target->primaryMedia();
    // A time on the boundary of two slices belongs to the earlier one.
    const int slice = media.resourceIndexAt(m_time, true);
    // A time that no slice holds leaves the timer as it was.
    if (slice < 0)
        return;
    timer->autoPlaying = m_autoPlaying;
    // Turns page time into time within the slice: for 12000 on a slice that begins at 10000, the
    // start is 2000. A time of exactly 10000 goes to the slice before, as an offset from that
    // slice's beginning.
    target->timerManager()->changeTimer(m_timerIndex, slice, m_time - media.resourcePosition(slice, 0), m_duration);
    target->setModified(true);
}

void ChangeTimerCommand::undo()
{
    Page* target = page();
    ztc::Timer* timer = target ? target->timerManager()->at(m_timerIndex) : nullptr;
    if (!timer || !m_found)
        return;
    timer->autoPlaying = m_old.autoPlaying;
    // The old start already counts from its slice, so it needs no conversion.
    target->timerManager()->changeTimer(m_timerIndex, m_old.mediaIndex, m_old.start, m_old.duration);
    restorePageFlag(*target);
}

} // namespace undo_cmds
