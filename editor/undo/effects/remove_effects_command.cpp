/*
 * Deletes effects found by element and effect id, and brings them back from clones made in the
 * constructor while the effects still exist. The clones stay with the command, so undo and redo
 * can alternate any number of times.
 */
#include "editor/undo/effects/remove_effects_command.h"

#include "editor/document/effects/effect_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/undo/step_names.h"
#include "model/effects/effect_list.h"

#include <algorithm>
#include <utility>

namespace undo_cmds {

RemoveEffectsCommand::RemoveEffectsCommand(Page* page, const QList<Effect*>& effects, QUndoCommand* parent)
    : EffectUndoCommand(page, parent)
{
    setText(stepName("Delete Effects"));
    for (const Effect* effect : effects) {
        if (!effect || !effect->element() || !effect->model())
            continue;
        // The clone carries the effect's id and its grouping fields, which are all that redo() has
        // for finding it and undo() for placing it.
        m_removals.push_back({effect->element()->id(), effect->model()->Clone()});
        m_resources.keepUsedBy(*page->courseware(), *effect->model());
    }
    // Put back by ascending place, each effect lands where it was, whatever order the effects were given in.
    std::stable_sort(m_removals.begin(), m_removals.end(), [](const Removal& a, const Removal& b) {
        return std::make_pair(a.effect->groupIndex, a.effect->index)
               < std::make_pair(b.effect->groupIndex, b.effect->index);
    });
}

RemoveEffectsCommand::~RemoveEffectsCommand() = default;

void RemoveEffectsCommand::redo()
{
    Page* target = page();
    if (!target)
        return;
    m_resources.refresh(*courseware());
    m_uses.keep(*target);
    for (const Removal& removal : m_removals) {
        Element* owner = element(*target, removal.elementId);
        ztc::Effect* effect = owner ? modelEffect(*owner, removal.effect->id) : nullptr;
        if (!effect)
            continue;
        // The manager lets go of the effect first, while the element's list still holds it; the
        // pointer is not used after Remove().
        effectManager(*target).removeEffect(effect);
        owner->model()->GetEffects().Remove(effect);
    }
    EffectUses::count(*target);
    target->setModified(true);
}

void RemoveEffectsCommand::undo()
{
    Page* target = page();
    if (!target)
        return;
    // Resources come back before the effects that use them.
    m_resources.restore(*courseware());
    for (const Removal& removal : m_removals) {
        // The page gets a clone of the clone and takes it over through release(). An effect whose
        // element is gone is skipped.
        if (Element* owner = element(*target, removal.elementId))
            effectManager(*target).addNewEffect(owner, removal.effect->Clone().release());
    }
    m_uses.restore(*target);
    restorePageModified(*target);
}

} // namespace undo_cmds
