/*
 * Moves one slice within a page's primary media. The list is reordered first, then onMoved()
 * renumbers the timers and re-places the groups of the slices between the old and new positions.
 * Undo runs the opposite move through the same method and then puts back the group times noted by
 * redo().
 */
#include "editor/undo/media/move_media_command.h"

#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/timer_manager.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/undo/step_names.h"

#include <algorithm>

namespace undo_cmds {

MoveMediaCommand::MoveMediaCommand(Page& page, int from, int to, QUndoCommand* parent)
    : MediaUndoCommand(page, parent)
    , m_from(from)
    , m_to(to)
{
    setText(stepName("Move Clip"));
}

// Expects the slice list to be reordered already, while timers and groups still name the old
// indexes.
void MoveMediaCommand::onMoved(Page* page, int from, int to)
{
    if (!page)
        return;
    const MediaResourceManager& media = *page->primaryMedia();
    // `to` is a gap counted before the slice is taken out. From 1 to 4, the slice ends at 3, and
    // the slices at 2 and 3 become 1 and 2.
    const int moved = std::min(from < to ? to - 1 : to, media.count() - 1);
    const bool earlier = moved < from;
    const int low = earlier ? moved : from;
    const int high = earlier ? from : moved;
    // The slice that was at `old` is now at the returned index.
    const auto newIndex = [&](int old) { return old == from ? moved : earlier ? old + 1 : old - 1; };

    TimerManager& timers = *page->timerManager();
    for (int k = 0; k < timers.count(); ++k) {
        int& slice = timers.at(k)->mediaIndex;
        if (slice >= low && slice <= high)
            slice = newIndex(slice);
    }
    QList<EffectGroup*> groups = page->effectManager()->groups();
    if (earlier)
        std::reverse(groups.begin(), groups.end());
    for (EffectGroup* group : qAsConst(groups)) {
        const int reference = group->reference();
        if (reference < low || reference > high)
            continue;
        // New start of the slice plus the group's old distance into it. With slices of 1000, 2000
        // and 3000, moving the first to the end starts it at 5000, so its group at 400 goes to
        // 5400.
        placeGroup(*group, media.resourcePosition(newIndex(reference), 0) + group->relativeTime());
    }
}

bool MoveMediaCommand::isMove(const Page& page) const
{
    const int count = page.primaryMedia()->count();
    // `to` may equal the count, which means after the last slice.
    return m_from != m_to && m_from >= 0 && m_from < count && m_to >= 0 && m_to <= count;
}

void MoveMediaCommand::redo()
{
    Page* target = page();
    if (!target || !isMove(*target))
        return;
    m_groupTimes = groupTimes(*target);
    target->primaryMedia()->move(m_from, m_to);
    onMoved(target, m_from, m_to);
    target->setModified(true);
}

void MoveMediaCommand::undo()
{
    Page* target = page();
    if (!target || !isMove(*target))
        return;
    // The inverse in the same gap counting: 1 to 4 is undone by 3 to 1, and 3 to 1 by 1 to 4.
    const int from = m_from < m_to ? m_to - 1 : m_to;
    const int to = m_from < m_to ? m_from : m_from + 1;
    target->primaryMedia()->move(from, to);
    onMoved(target, from, to);
    // A group at the start of a slice reads as the end of the slice before it, and would follow that one back.
    restoreGroupTimes(*target, m_groupTimes);
    restoreFlags(*target);
}

} // namespace undo_cmds
