/*
 * Stores copies of effects from before and after an edit and writes either set back into the live
 * effects. The constructor takes the old copies, the view makes its edit, and setChange() takes
 * the new ones, which redo needs. Undo and redo both go through reset(), which finds each effect
 * by element id and effect id and overwrites it in place, so pointers to the model object stay
 * valid.
 */
#include "editor/undo/effects/change_effects_property_command.h"

#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/undo/step_names.h"
#include "model/effects/composite_effect.h"

#include <algorithm>

namespace undo_cmds {

namespace {

/// Every setting of `source`, its points and its tree too, but not its id nor its place among the groups.
void assignSettings(ztc::Effect& target, const ztc::Effect& source)
{
    // The assignment overwrites these four as well, so they are saved and written back; otherwise
    // an effect that changed its group or place since the copy was made would carry the old
    // values.
    const int id = target.id;
    const int groupId = target.groupId;
    const int groupIndex = target.groupIndex;
    const int index = target.index;
    // Two composites have to be assigned as the derived type: an assignment through ztc::Effect
    // references copies the base part and would leave the composite's own data behind.
    auto* composite = dynamic_cast<ztc::CompositeEffect*>(&target);
    const auto* sourceComposite = dynamic_cast<const ztc::CompositeEffect*>(&source);
    if (composite && sourceComposite)
        *composite = *sourceComposite;
    else
        target = source;
    target.id = id;
    target.groupId = groupId;
    target.groupIndex = groupIndex;
    target.index = index;
}

} // namespace

ChangeEffectsPropertyCommand::ChangeEffectsPropertyCommand(Page* page, const QList<Effect*>& effects,
                                                           QUndoCommand* parent)
    : EffectUndoCommand(page, parent)
{
    setText(stepName("Effect Settings"));
    m_oldRecords = record(effects);
}

ChangeEffectsPropertyCommand::~ChangeEffectsPropertyCommand() = default;

ChangeEffectsPropertyCommand::ChangedEffects ChangeEffectsPropertyCommand::record(const QList<Effect*>& effects)
{
    ChangedEffects records;
    Courseware* document = courseware();
    for (const Effect* effect : effects) {
        if (!effect || !effect->element() || !effect->model())
            continue;
        // A clone, so that the edit that follows does not alter the record.
        records.push_back({effect->element()->id(), effect->model()->Clone()});
        if (document)
            m_resources.keepUsedBy(*document, *effect->model());
    }
    return records;
}

bool ChangeEffectsPropertyCommand::keepsRecordedSettings() const
{
    Page* target = page();
    if (!target)
        return false;
    // With no records the answer is true. An effect that is gone, or that is composite on one side
    // only, counts as a difference.
    return std::all_of(m_oldRecords.begin(), m_oldRecords.end(), [&](const ChangedEffect& record) {
        Element* owner = element(*target, record.elementId);
        const ztc::Effect* now = owner ? modelEffect(*owner, record.effect->id) : nullptr;
        if (!now)
            return false;
        const auto* composite = dynamic_cast<const ztc::CompositeEffect*>(now);
        const auto* recorded = dynamic_cast<const ztc::CompositeEffect*>(record.effect.get());
        if (composite || recorded)
            return composite && recorded && composite->HasSameStoredForm(*recorded);
        return now->HasSameStoredFields(*record.effect);
    });
}

void ChangeEffectsPropertyCommand::clearEffects(ChangedEffects& records)
{
    records.clear();
}

void ChangeEffectsPropertyCommand::setChange(const QList<Effect*>& effects, ztc::EffectPropertyType property,
                                             void* sender)
{
    Page* target = page();
    if (!target)
        return;
    clearEffects(m_newRecords);
    // Kept for reset(), which announces the same property on undo and on redo.
    m_property = property;
    m_newRecords = record(effects);
    for (Effect* effect : effects) {
        if (effect)
            effectManager(*target).announceEffectPropertyChanged(effect, property, sender);
    }
    target->setModified(true);
}

void ChangeEffectsPropertyCommand::reset(Page* page, const ChangedEffects& records)
{
    if (!page)
        return;
    m_resources.renew(*courseware());
    EffectManager& manager = effectManager(*page);
    for (const ChangedEffect& record : records) {
        Element* owner = element(*page, record.elementId);
        ztc::Effect* model = owner ? modelEffect(*owner, record.effect->id) : nullptr;
        if (!model)
            continue;
        assignSettings(*model, *record.effect);
        // The announcement takes the page's Effect object, not the model, and that is reached
        // through the group. If the effect is not found there, its settings are still written but
        // nothing is announced.
        EffectGroup* group = manager.groupById(model->groupId);
        const int index = group ? group->indexOf(model) : -1;
        if (index >= 0)
            manager.announceEffectPropertyChanged(group->effectAt(index), m_property, nullptr);
    }
}

void ChangeEffectsPropertyCommand::undo()
{
    Page* target = page();
    if (!target)
        return;
    reset(target, m_oldRecords);
    restorePageModified(*target);
}

void ChangeEffectsPropertyCommand::redo()
{
    Page* target = page();
    if (!target)
        return;
    // Until setChange() has run, the new records are empty and this alters no effect.
    reset(target, m_newRecords);
    target->setModified(true);
}

} // namespace undo_cmds
