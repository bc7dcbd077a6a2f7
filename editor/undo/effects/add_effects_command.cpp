/*
 * Adds effects to elements of a page and takes them off again. The command keeps its own effect
 * objects as templates and hands a clone to the page on each redo, so undo can drop the clones and
 * redo can still make new ones. Elements are looked up by id on each run, and one that is gone is
 * skipped. The effects' uses are kept before the change, counted after it, and put back by undo.
 */
#include "editor/undo/effects/add_effects_command.h"

#include "editor/document/effects/effect_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/undo/step_names.h"
#include "model/effects/effect_list.h"

namespace undo_cmds {

AddEffectsCommand::AddEffectsCommand(Page* page, const QList<Element*>& elements, const QList<ztc::Effect*>& effects,
                                     QUndoCommand* parent)
    : EffectUndoCommand(page, parent)
{
    setText(stepName("Add Effect"));
    // Nothing has been taken over yet, so after this return the effects still belong to the caller
    // and both lists are empty.
    if (elements.size() != effects.size() || elements.contains(nullptr) || effects.contains(nullptr))
        return;
    for (int i = 0; i < elements.size(); ++i) {
        m_elementIds.append(elements.at(i)->id());
        effects.at(i)->groupId = 0;
        m_effects.emplace_back(effects.at(i));
        m_resources.keepUsedBy(*page->courseware(), *effects.at(i));
    }
}

AddEffectsCommand::~AddEffectsCommand() = default;

void AddEffectsCommand::redo()
{
    Page* target = page();
    if (!target)
        return;
    m_resources.restore(*courseware());
    m_uses.keep(*target);
    QList<Effect*> added;
    for (int i = 0; i < m_elementIds.size(); ++i) {
        Element* owner = element(*target, m_elementIds.at(i));
        if (!owner)
            continue;
        ztc::Effect* copy = m_effects[i]->Clone().release();
        // Refused, and deleted, when the element has an effect of that id.
        if (Effect* effect = effectManager(*target).addNewEffect(owner, copy)) {
            // The template starts with group id 0; storing the id its clone was filed under makes
            // the next clone carry that same id.
            m_effects[i]->groupId = copy->groupId;
            added.append(effect);
        }
    }
    PageSelectionModel& selection = *target->selectionModel();
    if (m_effects.size() > 1)
        selection.unselectAllElements();
    selection.selectEffects(added);
    EffectUses::count(*target);
    target->setModified(true);
}

void AddEffectsCommand::undo()
{
    Page* target = page();
    if (!target)
        return;
    m_resources.refresh(*courseware());
    for (int i = 0; i < m_elementIds.size(); ++i) {
        Element* owner = element(*target, m_elementIds.at(i));
        ztc::Effect* effect = owner ? modelEffect(*owner, m_effects[i]->id) : nullptr;
        if (!effect)
            continue;
        // The manager lets go of the effect first, while the element's list still holds it.
        effectManager(*target).removeEffect(effect);
        owner->model()->GetEffects().Remove(effect);
    }
    m_uses.restore(*target);
    restorePageModified(*target);
}

} // namespace undo_cmds
