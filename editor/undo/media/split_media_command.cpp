/*
 * Cuts one slice in two and shares its timers and groups between the parts. Redo splits the media,
 * names the second part, moves timers past the cut to it, and then places the groups again from
 * their absolute times. Undo joins the parts and reverses the timer changes, provided that the
 * join succeeded. Both directions change the slices first, because the groups are placed against
 * the finished track.
 */
#include "editor/undo/media/split_media_command.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/timer_manager.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/undo/step_names.h"

namespace undo_cmds {

SplitMediaCommand::SplitMediaCommand(Page& page, int index, qint64 offset, QUndoCommand* parent)
    : MediaUndoCommand(page, parent)
    , m_index(index)
    , m_offset(offset)
{
    setText(stepName("Split Clip"));
}

void SplitMediaCommand::replaceGroups(Page& page)
{
    for (EffectGroup* group : page.effectManager()->groups()) {
        // A negative absolute time marks a group that is not placed, and it stays so.
        if (group->absoluteTime() >= 0)
            placeGroup(*group, group->absoluteTime());
    }
}

void SplitMediaCommand::redo()
{
    Page* target = page();
    MediaResourceManager* media = target ? target->primaryMedia() : nullptr;
    if (!media || m_index < 0 || m_index >= media->count())
        return;
    media->split(m_index, m_offset);
    MediaResource rest = media->at(m_index + 1);
    // A slice without a name, as narration often is, has no name to number: its second part has none either.
    if (m_newName.isEmpty() && !rest.name().isEmpty())
        m_newName = courseware_util::genUniqueMediaName(*courseware(), rest.name(), 1, QStringLiteral("-"));
    // The name is generated once and kept, so a later redo gives the second part the same one.
    rest.setName(m_newName);

    // Measured on the first part after the cut; timer starts count from their own slice's
    // beginning.
    const qint64 firstLength = media->at(m_index).duration();
    TimerManager& timers = *target->timerManager();
    for (int k = timers.count() - 1; k >= 0; --k) {
        const ztc::Timer& timer = *timers.at(k);
        // With a first part of 4000 ms, a timer of this slice at 6500 moves to the second part at
        // 2500, while one at 4000 stays. Timers of later slices keep their start and name an index
        // one higher.
        if (timer.mediaIndex > m_index)
            ++timers.at(k)->mediaIndex;
        else if (timer.mediaIndex == m_index && timer.start > firstLength)
            timers.changeTimer(k, m_index + 1, timer.start - firstLength, timer.duration);
    }
    replaceGroups(*target);
    target->setModified(true);
}

void SplitMediaCommand::undo()
{
    Page* target = page();
    MediaResourceManager* media = target ? target->primaryMedia() : nullptr;
    if (!media || m_index + 1 >= media->count())
        return;
    // Read before the parts are joined, since joining makes this slice longer.
    const qint64 firstLength = media->at(m_index).duration();
    const int count = media->count();
    media->combine(m_index, 1);
    if (media->count() == count)
        return; // The two parts no longer continue each other.
    TimerManager& timers = *target->timerManager();
    for (int k = timers.count() - 1; k >= 0; --k) {
        const ztc::Timer& timer = *timers.at(k);
        // The reverse of redo: 2500 in the second part becomes 2500 + 4000 = 6500 in the joined
        // slice.
        if (timer.mediaIndex == m_index + 1)
            timers.changeTimer(k, m_index, timer.start + firstLength, timer.duration);
        else if (timer.mediaIndex > m_index + 1)
            --timers.at(k)->mediaIndex;
    }
    replaceGroups(*target);
    restoreFlags(*target);
}

} // namespace undo_cmds
