#include "editor/document/triggers/trigger_util.h"

#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "model/elements/drag_drop_exercise.h"
#include "model/layer.h"
#include "model/page.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_action.h"
#include "model/triggers/trigger_case.h"
#include "model/triggers/trigger_list.h"

#include <functional>

namespace {

using TriggerListVisitor = std::function<void(const ztc::TriggerList&)>;

/// Visits the trigger lists whose actions play the page's effects.
void forEachTriggerList(const Page& page, const TriggerListVisitor& visit)
{
    for (const Layer* layer : page.layers()) {
        visit(layer->model()->GetTriggers());
        for (const Element* element : layer->elementManager()->allElements())
            visit(element->model()->GetTriggers());
        const ztc::DragDropExercise& exercise = layer->model()->GetExercise();
        for (const ztc::DragDropExercise::Question& question : exercise.questions)
            visit(question.triggers);
        visit(exercise.triggers);
    }
    visit(page.model()->GetTriggers());
}

void forEachEffectAction(const ztc::Trigger& trigger, const std::function<void(const ztc::EffectAction&)>& visit)
{
    for (const ztc::TriggerCase* triggerCase : trigger.GetCases()) {
        for (const ztc::TriggerAction* action : triggerCase->GetActions()) {
            if (const auto* effect = action->As<ztc::EffectAction>())
                visit(*effect);
        }
    }
}

} // namespace

namespace trigger_util {

int effectUsedTimes(const ztc::Trigger* trigger, Id effectId)
{
    int count = 0;
    if (trigger)
        forEachEffectAction(*trigger, [&](const ztc::EffectAction& action) { count += action.effectId == effectId; });
    return count;
}

int statEffectUsedTimes(const ztc::TriggerList& triggers, Id effectId)
{
    int count = 0;
    for (const ztc::Trigger* trigger : triggers)
        count += effectUsedTimes(trigger, effectId);
    return count;
}

int statEffectUsedTimes(const Page& page, Id effectId)
{
    int count = 0;
    forEachTriggerList(page,
                       [&](const ztc::TriggerList& triggers) { count += statEffectUsedTimes(triggers, effectId); });
    return count;
}

QHash<Id, int> statEffectsUsedTimes(const Page& page)
{
    QHash<Id, int> counts;
    forEachTriggerList(page, [&](const ztc::TriggerList& triggers) {
        for (const ztc::Trigger* trigger : triggers)
            forEachEffectAction(*trigger, [&](const ztc::EffectAction& action) { ++counts[action.effectId]; });
    });
    return counts;
}

} // namespace trigger_util
