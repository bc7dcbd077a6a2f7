/*
 * Takes a snapshot of each effect's used time and purpose and writes it back after an undo, with
 * entries keyed by effect id so that they do not depend on the Effect objects staying the same.
 */
#include "editor/undo/effect_uses.h"

#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/pages/page.h"

namespace undo_cmds {

void EffectUses::keep(const Page& page)
{
    m_uses.clear();
    for (const EffectGroup* group : page.effectManager()->groups()) {
        for (const Effect* effect : group->effects())
            m_uses.insert(effect->id(), {effect->usedTime(), effect->purpose()});
    }
}

void EffectUses::count(Page& page)
{
    page.effectManager()->updateEffectsUsedTimesAndPurposes();
}

void EffectUses::restore(Page& page) const
{
    EffectManager& manager = *page.effectManager();
    QList<Effect*> changed;
    for (EffectGroup* group : manager.groups()) {
        for (Effect* effect : group->effects()) {
            const auto use = m_uses.constFind(effect->id());
            // An effect that was in no group of the page at keep() has no entry and is left as it
            // is.
            if (use == m_uses.cend())
                continue;
            manager.setEffectUsedTimes(effect, use->usedTime);
            if (effect->purpose() != use->purpose) {
                effect->setPurpose(use->purpose);
                changed.append(effect);
            }
        }
    }
    // The used times are already set here; only a changed purpose calls for new group numbers and
    // an announcement.
    if (changed.isEmpty())
        return;
    manager.updateGroupsNumbers(0);
    manager.announceEffectsPurposesChanged(changed);
}

} // namespace undo_cmds
