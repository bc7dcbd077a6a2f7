/*
 * Takes each effect out of its group and files it again under rewritten grouping fields; redo()
 * and undo() share refile() for this. The constructor records the old places, redo() notes the
 * group each effect landed in, and undo() needs that id to find the effect again.
 */
#include "editor/undo/effects/move_effects_command.h"

#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/pages/page.h"
#include "editor/undo/step_names.h"

#include <algorithm>

namespace undo_cmds {

MoveEffectsCommand::MoveEffectsCommand(Page* page, const QList<Effect*>& effects, EffectGroup* target,
                                       QUndoCommand* parent)
    : EffectUndoCommand(page, parent)
    , m_targetGroupId(target ? target->id() : 0)
{
    setText(stepName("Move Effects"));
    for (const Effect* effect : effects) {
        if (!effect || !effect->model())
            continue;
        const ztc::Effect& model = *effect->model();
        m_moves.append({effect->id(), model.index, model.startTime, model.groupId, model.groupIndex, 0});
    }
    // Effects given at (group 2, index 0), (1, 1) and (1, 0) are sorted to (1, 0), (1, 1), (2, 0).
    // redo() appends in this order, and undo() fills lower places before higher ones.
    std::stable_sort(m_moves.begin(), m_moves.end(), [](const Move& a, const Move& b) {
        return std::make_pair(a.groupIndex, a.index) < std::make_pair(b.groupIndex, b.index);
    });
}

namespace {

/// Takes the effect out of the group and files it again where the grouping fields that `place` sets say. Null when
/// the group or the effect is gone.
template <typename Place>
ztc::Effect* refile(EffectManager& manager, int groupId, Id effectId, Place place)
{
    EffectGroup* group = manager.groupById(groupId);
    Effect* effect = group ? group->effectById(effectId) : nullptr;
    if (!effect)
        return nullptr;
    // Owner and model are read before the removal, as the editor's effect is not touched after it.
    // The same model is filed again, so its id still finds it.
    Element* owner = effect->element();
    ztc::Effect* model = effect->model();
    manager.removeEffect(model);
    place(*model);
    manager.addEffect(owner, model);
    return model;
}

} // namespace

void MoveEffectsCommand::redo()
{
    Page* page = this->page();
    if (!page)
        return;
    m_uses.keep(*page);
    EffectManager& manager = effectManager(*page);
    if (m_targetGroupId == 0 || manager.groupById(m_targetGroupId)) {
        for (Move& move : m_moves) {
            // Without a target the first redo founds a new group, and the later ones found it again.
            const int groupId = m_targetGroupId != 0 ? m_targetGroupId : move.newGroupId;
            // Without a target the first redo passes 0 and then reads the id of the new group from
            // the model. Later redos pass that id, so steps that recorded it find the group again.
            // The -1 values drop the old place and time.
            const ztc::Effect* moved = refile(manager, move.groupId, move.effectId, [groupId](ztc::Effect& model) {
                model.groupId = groupId;
                model.groupIndex = -1;
                model.index = -1;
                model.startTime = -1;
            });
            if (moved)
                move.newGroupId = moved->groupId;
        }
    }
    EffectUses::count(*page);
    page->setModified(true);
}

void MoveEffectsCommand::undo()
{
    Page* page = this->page();
    if (!page)
        return;
    EffectManager& manager = effectManager(*page);
    // Ascending order matters here: with A from index 0 and B from index 1, A is back before B is
    // put behind it.
    for (const Move& move : qAsConst(m_moves)) {
        refile(manager, move.newGroupId, move.effectId, [&move](ztc::Effect& model) {
            model.groupId = move.groupId;
            model.groupIndex = move.groupIndex;
            model.startTime = move.absoluteTime;
            model.index = move.index;
        });
    }
    m_uses.restore(*page);
    restorePageModified(*page);
}

} // namespace undo_cmds
