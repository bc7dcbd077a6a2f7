/*
 * Swaps the times of effect groups between two lists of group id and time, which the constructor
 * fills together and apply() plays back. A group that is gone is passed over, and the others still
 * get their times.
 */
#include "editor/undo/effects/set_effects_times_command.h"

#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/pages/page.h"
#include "editor/undo/step_names.h"

namespace undo_cmds {

SetEffectsTimesCommand::SetEffectsTimesCommand(Page* page, const QList<EffectGroup*>& groups,
                                               const QList<qint64>& times, QUndoCommand* parent)
    : EffectUndoCommand(page, parent)
{
    setText(stepName("Effect Time"));
    // Three groups with two times give a count of 2, and the third group keeps its time. A null
    // group is left out of both lists.
    const int count = std::min(groups.size(), times.size());
    for (int i = 0; i < count; ++i) {
        const EffectGroup* group = groups.at(i);
        if (!group)
            continue;
        m_oldTimes.append({group->id(), group->absoluteTime()});
        m_newTimes.append({group->id(), times.at(i)});
    }
}

void SetEffectsTimesCommand::apply(Page& page, const Times& times)
{
    EffectManager& manager = effectManager(page);
    for (const auto& [id, time] : times) {
        if (EffectGroup* group = manager.groupById(id))
            group->setAbsoluteTime(time);
    }
    // Sorted once after the loop, since a sort in between would compare new times with old ones.
    manager.sortGroupsByTime();
}

void SetEffectsTimesCommand::redo()
{
    if (Page* target = page()) {
        m_uses.keep(*target);
        apply(*target, m_newTimes);
        EffectUses::count(*target);
        target->setModified(true);
    }
}

void SetEffectsTimesCommand::undo()
{
    if (Page* target = page()) {
        apply(*target, m_oldTimes);
        m_uses.restore(*target);
        restorePageModified(*target);
    }
}

} // namespace undo_cmds
