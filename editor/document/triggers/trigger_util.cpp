/*
 * Answers questions about triggers and edits them in place. It counts effect plays, collects the
 * variables that triggers use, swaps ids and names through maps, finds triggers and their targets,
 * checks that what an action or guard names still exists, and refreshes stored durations. Most
 * groups are overloads that narrow from trigger to case to guard or action, where the work on a
 * single operand or field is done. The id maps are applied in separate passes for variables,
 * elements, states, effects and layers, and each pass touches only the fields of its own kind.
 * Lookups that fail mostly leave the stored value as it was or give null, zero or false.
 */
#include "editor/document/triggers/trigger_util.h"

#include "base/script.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/dynamic_panel_element.h"
#include "editor/document/elements/element.h"
#include "editor/document/latin1.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_manager.h"
#include "editor/document/pages/page_util.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/document/script/script_interpreter.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/triggers/trigger_manager.h"
#include "media/media_facts.h"
#include "model/constants.h"
#include "model/courseware.h"
#include "model/effects/effect.h"
#include "model/elements/drag_drop_exercise.h"
#include "model/layer.h"
#include "model/page.h"
#include "model/resource.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_action.h"
#include "model/triggers/trigger_case.h"
#include "model/triggers/trigger_condition.h"
#include "model/triggers/trigger_list.h"
#include "model/variables/variable_manager.h"

#include <algorithm>
#include <functional>

namespace {

using TriggerListVisitor = std::function<void(const ztc::TriggerList&)>;

/// Visits the layer's trigger lists: its own, its elements' with group members, and its exercise's.
void forEachLayerTriggerList(const Layer& layer, const TriggerListVisitor& visit)
{
    // Takes the lists from the model, while the elements come from the layer's element manager.
    // The order is fixed: layer, elements, questions, then the exercise as a whole.
    visit(layer.model()->GetTriggers());
    for (const Element* element : layer.elementManager()->allElements())
        visit(element->model()->GetTriggers());
    const ztc::DragDropExercise& exercise = layer.model()->GetExercise();
    for (const ztc::DragDropExercise::Question& question : exercise.questions)
        visit(question.triggers);
    visit(exercise.triggers);
}

/// Visits the trigger lists whose actions play the page's effects: those of its layers, then its own.
void forEachTriggerList(const Page& page, const TriggerListVisitor& visit)
{
    for (const Layer* layer : page.layers())
        forEachLayerTriggerList(*layer, visit);
    visit(page.model()->GetTriggers());
}

// Looks through every case of the trigger, whatever its guard, so the callers count effect actions
// that could run, not those that will run for a given state.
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

// Keeps the actions that show a state of `panel` in step with a rename or removal of that state.
// The trigger lists are const, but they hold pointers to triggers that can be changed, so the edit
// is made in place. Without a page or panel nothing changes and nothing is announced.
void updateChangeDynamicStateAction(Page* page, DynamicPanelElement* panel, DynamicActionState state,
                                    const QString& oldName, const QString& newName)
{
    if (!page || !panel)
        return;
    // Converted once here, because the lambda below compares it with the state of every matching
    // action.
    const std::string from = oldName.toStdString();
    const auto update = [&](const ztc::TriggerList& triggers) {
        for (const ztc::Trigger* trigger : triggers) {
            for (const ztc::TriggerCase* triggerCase : trigger->GetCases()) {
                for (ztc::TriggerAction* action : triggerCase->GetActions()) {
                    auto* show = action->As<ztc::DynamicPanelAction>();
                    // State names are matched only for this panel; another panel may have a state
                    // of the same name, which must stay as it is.
                    if (!show || show->targetId != panel->id())
                        continue;
                    // A rename replaces only actions that hold the old name: with "A" renamed to
                    // "B", an action showing "A" now shows "B" and one showing "C" is left alone.
                    // A removal ignores both names and asks the panel instead, so the panel must
                    // already have dropped the state when this runs, or hasPanel still finds it
                    // and nothing is cleared.
                    if (state == DynamicActionState::Renamed && show->state == from)
                        show->state = newName.toStdString();
                    else if (state == DynamicActionState::Removed
                             && !panel->hasPanel(QString::fromStdString(show->state)))
                        show->state.clear();
                }
            }
        }
    };
    // Actions on the panel can sit on the page as well as on the pages that belong to the panel's
    // own states, so both sets are visited.
    forEachTriggerList(*page, update);
    for (const Page* panelPage : panel->relatedPages())
        forEachTriggerList(*panelPage, update);
    // Sent once after all edits, and also when no action matched. A page without a trigger manager
    // is still updated, just not announced.
    if (TriggerManager* manager = page->triggerManager())
        manager->announceCasesExpressionsChanged();
}

// Adds the comparison as 0 or 1 for each effect action, so a trigger that plays the effect in two
// cases counts 2. Only the effect id is compared, not the target element. A null trigger counts 0.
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

// Walks the whole page for a single id. When counts for many effects are needed,
// statEffectsUsedTimes gets them in one walk.
int statEffectUsedTimes(const Page& page, Id effectId)
{
    int count = 0;
    forEachTriggerList(page,
                       [&](const ztc::TriggerList& triggers) { count += statEffectUsedTimes(triggers, effectId); });
    return count;
}

// Builds all counts in one pass over the same lists as the single count, so both agree. An effect
// that no action plays has no entry; reading it with value() gives 0, whereas a non-const
// operator[] would insert it.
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

// What pasted triggers name

namespace {

using ztc::OperandType;

// Replaces an id only when the map has a nonzero entry for it, so 0 stands for "not mapped". With
// {5 -> 12}, 5 becomes 12 and 7 stays 7. Apply a map once to each field: with {5 -> 12, 12 -> 20},
// a second run would carry the former 5 on to 20.
void remap(int& id, const IdMap& ids)
{
    const int mapped = ids.value(id, 0);
    if (mapped != 0)
        id = mapped;
}

// An operand has one id field whose meaning depends on its type: variable, element or layer. The
// type test keeps a variable with id 5 from being changed by an element map that also has a 5.
void remapOperand(ztc::Operand& operand, std::initializer_list<OperandType> types, const IdMap& ids)
{
    if (std::find(types.begin(), types.end(), operand.type) != types.end())
        remap(operand.id, ids);
}

/// The variables that a script operand names.
void scriptVariables(const Courseware& courseware, const ztc::Operand& operand, QSet<int>& ids)
{
    if (operand.type != OperandType::Expression || operand.content.empty())
        return;
    // Variables are written by name inside a script, so the names are looked up in the courseware
    // to get ids. The result is joined to what `ids` already holds.
    ids += courseware_util::getVariableIds(courseware,
                                           ztcb::script::enumVariableNames(QString::fromStdString(operand.content)));
}

// A right-hand value can name a variable directly or inside a script. An operand has a single
// type, so at most one of the two steps adds anything.
void valueVariables(const Courseware& courseware, const ztc::Operand& operand, QSet<int>& ids)
{
    if (operand.type == OperandType::Variable)
        ids.insert(operand.id);
    scriptVariables(courseware, operand, ids);
}

/// Renames variables inside a script operand, the last reference first so that earlier positions hold.
void renameVariables(ztc::Operand& operand, const NameMap& names)
{
    if (operand.type != OperandType::Expression || operand.content.empty() || names.isEmpty())
        return;
    QString text = QString::fromStdString(operand.content);
    // The tokens hold positions in the text as it is now, before any replacement.
    const QList<ztcb::script::Token> tokens = ztcb::script::enumVariables(text);
    // Take "a+b" with a -> total and b -> n, and tokens at 0 and 2. Replacing b first gives "a+n",
    // then a gives "total+n". Going forwards, position 2 would by then lie inside "total".
    for (auto it = tokens.crbegin(); it != tokens.crend(); ++it) {
        // The lookup uses the exact text of the token as key. A name without an entry, or mapped
        // to an empty string, stays in the script.
        const QString newName = names.value(text.mid(it->start, it->length));
        if (!newName.isEmpty())
            text.replace(it->start, it->length, newName);
    }
    operand.content = text.toStdString();
}

// The two calls cover different operand types: the id map serves a direct variable reference, the
// name map serves a script. Callers therefore need both maps to describe the same set of
// variables.
void mapValueVariables(ztc::Operand& operand, const IdMap& ids, const NameMap& names)
{
    remapOperand(operand, {OperandType::Variable}, ids);
    renameVariables(operand, names);
}

// Takes the visitor as a template parameter, so lambdas are called directly without being wrapped
// in std::function. The visitor gets a mutable reference and edits the action in place.
template <class Visit>
void forEachAction(ztc::TriggerCase& triggerCase, Visit visit)
{
    for (ztc::TriggerAction* action : triggerCase.GetActions())
        visit(*action);
}

template <class Visit>
void forEachCase(ztc::Trigger& trigger, Visit visit)
{
    for (ztc::TriggerCase* triggerCase : trigger.GetCases())
        visit(*triggerCase);
}

// The operand types whose id is that of an element; the element passes use this list for guards,
// assignments and observed operands alike.
constexpr std::initializer_list<OperandType> kElementOperands = {OperandType::ElementProperty,
                                                                 OperandType::ElementResult};

} // namespace

namespace trigger_util {

// Adds to `ids` without clearing it, as do the other overloads, so one set can gather the
// variables of many triggers. The set also removes duplicates. On the left side only a direct
// variable is considered; scripts are searched on the right.
void relatedVariables(const Courseware& courseware, const ztc::CompositeExpression& guard, QSet<int>& ids)
{
    for (const ztc::Expression* comparison : guard.GetSubs()) {
        if (comparison->lvalue.type == OperandType::Variable)
            ids.insert(comparison->lvalue.id);
        valueVariables(courseware, comparison->rvalue, ids);
    }
}

void relatedVariables(const Courseware& courseware, const ztc::TriggerAction& action, QSet<int>& ids)
{
    const auto* assignment = action.As<ztc::AssignmentAction>();
    // Assignments are the only actions from which variables are collected; for others the set
    // stays unchanged.
    if (!assignment)
        return;
    if (assignment->lvalue.type == OperandType::Variable)
        ids.insert(assignment->lvalue.id);
    valueVariables(courseware, assignment->rvalue, ids);
}

void relatedVariables(const Courseware& courseware, const ztc::TriggerCase& triggerCase, QSet<int>& ids)
{
    // A case without a guard adds only the variables of its actions.
    if (const ztc::ExpressionCondition* guard = triggerCase.GetExpressionCondition())
        relatedVariables(courseware, guard->expression, ids);
    for (const ztc::TriggerAction* action : triggerCase.GetActions())
        relatedVariables(courseware, *action, ids);
}

void relatedVariables(const Courseware& courseware, const ztc::Trigger& trigger, QSet<int>& ids)
{
    // The event condition may be missing or of another kind; in both cases `observing` is null and
    // only the cases contribute.
    const auto* observing =
        trigger.GetEventCondition() ? trigger.GetEventCondition()->As<ztc::VariableChangedCondition>() : nullptr;
    // Only the first observed operand is read, and only if it is a variable. The empty() test has
    // to come before front(), which is undefined on an empty list.
    if (observing && !observing->observables.empty() && observing->observables.front().type == OperandType::Variable)
        ids.insert(observing->observables.front().id);
    for (const ztc::TriggerCase* triggerCase : trigger.GetCases())
        relatedVariables(courseware, *triggerCase, ids);
}

// Follows the first observed operand: it is mapped, and so are its exact repeats in the list.
// Other observed operands keep their ids. The names are not needed, since no script is edited
// here.
void mapNewVariableId(ztc::TriggerCondition* condition, const IdMap& ids, const NameMap& /*names*/)
{
    auto* observing = condition ? condition->As<ztc::VariableChangedCondition>() : nullptr;
    if (!observing || observing->observables.empty())
        return;
    // This must be a copy. The loop below changes the front operand first, and a reference would
    // then carry the new id, so later repeats of the old operand would no longer compare equal.
    const ztc::Operand first = observing->observables.front();
    const int mapped = ids.value(first.id, 0);
    if (mapped == 0)
        return;
    for (ztc::Operand& operand : observing->observables) {
        if (operand == first)
            operand.id = mapped;
    }
}

// The left side gets only the id map, while the right side may also be a script and gets the names
// too.
void mapNewVariableId(ztc::CompositeExpression& guard, const IdMap& ids, const NameMap& names)
{
    for (ztc::Expression* comparison : guard.GetSubs()) {
        remapOperand(comparison->lvalue, {OperandType::Variable}, ids);
        mapValueVariables(comparison->rvalue, ids, names);
    }
}

void mapNewVariableId(ztc::TriggerAction& action, const IdMap& ids, const NameMap& names)
{
    auto* assignment = action.As<ztc::AssignmentAction>();
    if (!assignment)
        return;
    remapOperand(assignment->lvalue, {OperandType::Variable}, ids);
    mapValueVariables(assignment->rvalue, ids, names);
}

// Passes the guard's expression, not the condition around it, to the overload for composite
// expressions. An unguarded case goes straight to its actions.
void mapNewVariableId(ztc::TriggerCase& triggerCase, const IdMap& ids, const NameMap& names)
{
    if (ztc::ExpressionCondition* guard = triggerCase.GetExpressionCondition())
        mapNewVariableId(guard->expression, ids, names);
    forEachAction(triggerCase, [&](ztc::TriggerAction& action) { mapNewVariableId(action, ids, names); });
}

// The event condition is handled apart from the cases because it belongs to the trigger. It may be
// null, which the overload for conditions accepts.
void mapNewVariableId(ztc::Trigger& trigger, const IdMap& ids, const NameMap& names)
{
    forEachCase(trigger, [&](ztc::TriggerCase& triggerCase) { mapNewVariableId(triggerCase, ids, names); });
    mapNewVariableId(trigger.GetEventCondition(), ids, names);
}

void mapNewElementId(ztc::TriggerCondition* condition, const IdMap& ids)
{
    if (!condition)
        return;
    remap(condition->sourceId, ids);
    // Besides the source, a variable-change condition can observe properties or results of
    // elements; those ids are mapped one by one, each judged by its own type.
    if (auto* observing = condition->As<ztc::VariableChangedCondition>()) {
        for (ztc::Operand& operand : observing->observables)
            remapOperand(operand, kElementOperands, ids);
    }
}

void mapNewElementId(ztc::CompositeExpression& guard, const IdMap& ids)
{
    for (ztc::Expression* comparison : guard.GetSubs()) {
        remapOperand(comparison->lvalue, kElementOperands, ids);
        remapOperand(comparison->rvalue, kElementOperands, ids);
    }
}

// Each kind of action keeps its target in a field of its own class, so the class has to be found
// before the id can be mapped. Layer targets are left to mapNewLayerId, and an effect action's
// effectId and a state action's stateId to their own passes.
void mapNewElementId(ztc::TriggerAction& action, const IdMap& ids)
{
    if (auto* media = action.As<ztc::MediaAction>())
        remap(media->targetId, ids);
    else if (auto* panel = action.As<ztc::DynamicPanelAction>())
        remap(panel->targetId, ids);
    else if (auto* effect = action.As<ztc::EffectAction>())
        remap(effect->targetId, ids);
    else if (auto* state = action.As<ztc::ChangeElementStateAction>())
        remap(state->targetId, ids);
    else if (auto* assignment = action.As<ztc::AssignmentAction>()) {
        // An assignment has no target field; what it reads and writes is held in its operands,
        // either of which may refer to an element.
        remapOperand(assignment->lvalue, kElementOperands, ids);
        remapOperand(assignment->rvalue, kElementOperands, ids);
    }
}

void mapNewElementId(ztc::TriggerCase& triggerCase, const IdMap& ids)
{
    if (ztc::ExpressionCondition* guard = triggerCase.GetExpressionCondition())
        mapNewElementId(guard->expression, ids);
    forEachAction(triggerCase, [&](ztc::TriggerAction& action) { mapNewElementId(action, ids); });
}

void mapNewElementId(ztc::Trigger& trigger, const IdMap& ids)
{
    forEachCase(trigger, [&](ztc::TriggerCase& triggerCase) { mapNewElementId(triggerCase, ids); });
    mapNewElementId(trigger.GetEventCondition(), ids);
}

// Only the id of the state is mapped. The element that owns it is mapped by mapNewElementId, and
// the stored state name is not touched. Dynamic panel actions refer to states by name and so need
// no id here.
void mapNewStateId(ztc::TriggerAction& action, const IdMap& ids)
{
    if (auto* state = action.As<ztc::ChangeElementStateAction>())
        remap(state->stateId, ids);
}

void mapNewStateId(ztc::TriggerCase& triggerCase, const IdMap& ids)
{
    forEachAction(triggerCase, [&](ztc::TriggerAction& action) { mapNewStateId(action, ids); });
}

void mapNewStateId(ztc::Trigger& trigger, const IdMap& ids)
{
    forEachCase(trigger, [&](ztc::TriggerCase& triggerCase) { mapNewStateId(triggerCase, ids); });
}

// Changes which effect is played, not the element it plays on, so a copied element with copied
// effects needs this pass and mapNewElementId with their own maps.
void mapNewEffectId(ztc::TriggerAction& action, const IdMap& ids)
{
    if (auto* effect = action.As<ztc::EffectAction>())
        remap(effect->effectId, ids);
}

void mapNewEffectId(ztc::Trigger& trigger, const IdMap& ids)
{
    forEachCase(trigger, [&](ztc::TriggerCase& triggerCase) {
        forEachAction(triggerCase, [&](ztc::TriggerAction& action) { mapNewEffectId(action, ids); });
    });
}

// Handles the two actions that aim at a single layer, and assignments that involve a layer's
// property. Actions on all layers carry no id to map here.
void mapNewLayerId(ztc::TriggerAction& action, const IdMap& ids)
{
    if (auto* show = action.As<ztc::ShowLayerAction>())
        remap(show->targetId, ids);
    else if (auto* hide = action.As<ztc::HideLayerAction>())
        remap(hide->targetId, ids);
    else if (auto* assignment = action.As<ztc::AssignmentAction>()) {
        remapOperand(assignment->lvalue, {OperandType::LayerProperty}, ids);
        remapOperand(assignment->rvalue, {OperandType::LayerProperty}, ids);
    }
}

void mapNewLayerId(ztc::TriggerCase& triggerCase, const IdMap& ids)
{
    if (ztc::ExpressionCondition* guard = triggerCase.GetExpressionCondition()) {
        for (ztc::Expression* comparison : guard->expression.GetSubs()) {
            remapOperand(comparison->lvalue, {OperandType::LayerProperty}, ids);
            remapOperand(comparison->rvalue, {OperandType::LayerProperty}, ids);
        }
    }
    forEachAction(triggerCase, [&](ztc::TriggerAction& action) { mapNewLayerId(action, ids); });
}

void mapNewLayerId(ztc::Trigger& trigger, const IdMap& ids)
{
    forEachCase(trigger, [&](ztc::TriggerCase& triggerCase) { mapNewLayerId(triggerCase, ids); });
    ztc::TriggerCondition* condition = trigger.GetEventCondition();
    if (!condition)
        return;
    // The source is a layer only for these two kinds. For an element event, mapping it with layer
    // ids could turn it into an unrelated id that happens to have the same number.
    if (condition->type == ztc::ConditionType::LayerShown || condition->type == ztc::ConditionType::LayerHidden)
        remap(condition->sourceId, ids);
    // A variable-change condition can also observe a layer's property, and this is separate from
    // its source.
    if (auto* observing = condition->As<ztc::VariableChangedCondition>()) {
        for (ztc::Operand& operand : observing->observables)
            remapOperand(operand, {OperandType::LayerProperty}, ids);
    }
}

} // namespace trigger_util

// Actions, and finding triggers

namespace {

constexpr char kDynamicPanelType[] = "dynamicPanel";
constexpr char kGroupType[] = "group";

ztc::Trigger* triggerIn(const ztc::TriggerList& triggers, Id id)
{
    return triggers.GetById(id);
}

} // namespace

namespace trigger_util {

// Returns a new action that the caller owns, or null for a number outside the range from OpenUrl
// to RestudyPages and for Restudy, which lies inside that range but is refused.
ztc::TriggerAction* createNewTriggerAction(int kind)
{
    const auto type = static_cast<ztc::ActionType>(kind);
    if (kind < static_cast<int>(ztc::ActionType::OpenUrl) || kind > static_cast<int>(ztc::ActionType::RestudyPages)
        || type == ztc::ActionType::Restudy)
        return nullptr;
    std::unique_ptr<ztc::TriggerAction> action = ztc::NewAction(type);
    // A new restudy action starts with the marker for the current page as its only entry, which
    // isValidAction accepts without looking up a page. NewAction may give null, so that is tested
    // before the cast.
    if (auto* pages = action ? action->As<ztc::RestudyPagesTriggerAction>() : nullptr)
        pages->ids = {ztc::Constants::kActionCurPageId};
    return action.release();
}

bool usedAction(const ztc::Trigger* trigger, ztc::ActionType kind)
{
    if (!trigger)
        return false;
    for (const ztc::TriggerCase* triggerCase : trigger->GetCases()) {
        if (triggerCase->GetAction(kind))
            return true;
    }
    return false;
}

// Finds the manager that should resolve an element id for a trigger on `layer`. It is null only
// without a layer or when the manager found is itself null; an id found nowhere falls back to the
// layer's own manager, so a result does not prove that the element exists.
const ElementManager* getElementManager(const Layer* layer, Id elementId)
{
    if (!layer)
        return nullptr;
    const ElementManager* own = layer->elementManager();
    const Page* page = layer->page();
    // On a story page an element of any layer may be meant, so all layers are searched.
    if (page->isStoryPage()) {
        for (const Layer* other : page->layers()) {
            if (other->elementManager()->elementById(elementId, true))
                return other->elementManager();
        }
        return own;
    }
    if (own->elementById(elementId, true))
        return own;
    // For other pages the layer's own elements come first, then the story page that the state page
    // belongs to. Without a courseware that second step is skipped.
    const Page* storyPage =
        page->courseware() ? courseware_util::getStoryPageByStatePage(*page->courseware(), page) : nullptr;
    const Layer* holder = storyPage ? storyPage->layerByElementId(elementId) : nullptr;
    const Element* found = holder ? holder->elementManager()->elementById(elementId, true) : nullptr;
    // From inside a panel's state, only dynamic panels of the story page can be reached. For
    // another kind of element found there, the layer's own manager is returned instead.
    return found && found->isType(kDynamicPanelType) ? holder->elementManager() : own;
}

// Lists elements in the manager's order, each group directly before its children. Dynamic panels
// are left out both at the top and inside groups. A null manager gives an empty list.
QList<const Element*> elementsForTriggerSource(const ElementManager* manager)
{
    QList<const Element*> sources;
    if (!manager)
        return sources;
    for (const Element* element : manager->elements()) {
        if (element->isType(kGroupType)) {
            sources.append(element);
            for (const Element* child : element->children()) {
                if (!child->isType(kDynamicPanelType))
                    sources.append(child);
            }
        } else if (!element->isType(kDynamicPanelType)) {
            sources.append(element);
        }
    }
    return sources;
}

ztc::TriggerCase* triggerCase(Layer* layer, Id triggerId, int caseIndex)
{
    if (!layer)
        return nullptr;
    ztc::Trigger* trigger = nullptr;
    // The page's own triggers are looked up only through the base layer, and before the layer's
    // own list; elements come last. Unlike triggerIndexById, this searches the elements of this
    // layer only.
    if (layer->isBaseLayer())
        trigger = triggerIn(layer->page()->model()->GetTriggers(), triggerId);
    if (!trigger)
        trigger = triggerIn(layer->model()->GetTriggers(), triggerId);
    for (const Element* element : layer->elementManager()->allElements()) {
        // Tested at the start of each round, so the loop also ends at once when the page or layer
        // list already had the trigger.
        if (trigger)
            break;
        trigger = triggerIn(element->model()->GetTriggers(), triggerId);
    }
    return trigger ? trigger->GetCaseAt(caseIndex) : nullptr;
}

// The result is the position within the list that holds the trigger, not a number across all
// lists: the second trigger of an element gives 1 even if the layer has triggers too. Elements of
// every layer are searched, and -1 means not found or no layer.
int triggerIndexById(Layer* layer, Id triggerId)
{
    if (!layer)
        return -1;
    const auto indexIn = [triggerId](const ztc::TriggerList& triggers) { return triggers.IndexOf(triggerId); };
    if (layer->isBaseLayer()) {
        if (const int index = indexIn(layer->page()->model()->GetTriggers()); index >= 0)
            return index;
    }
    if (const int index = indexIn(layer->model()->GetTriggers()); index >= 0)
        return index;
    for (const Layer* other : layer->page()->layers()) {
        for (const Element* element : other->elementManager()->allElements()) {
            if (const int index = indexIn(element->model()->GetTriggers()); index >= 0)
                return index;
        }
    }
    return -1;
}

ztc::Object* targetObject(Page* page, ztc::Object::ObjectType type, Id id)
{
    if (!page)
        return nullptr;
    switch (type) {
    case ztc::ObjectType::Page:
        // A page can only be its own target; the id of another page gives null rather than a
        // search through the courseware.
        return page->id() == id ? page->model() : nullptr;
    case ztc::ObjectType::Layer: {
        Layer* layer = page->layerById(id);
        return layer ? layer->model() : nullptr;
    }
    case ztc::ObjectType::Element: {
        Element* element = page->elementById(id, true);
        return element ? element->model() : nullptr;
    }
    }
    return nullptr;
}

bool canCreateTrigger(const Element* /*element*/, Id /*triggerId*/, int /*conditionKind*/)
{
    return true;
}

} // namespace trigger_util

// Validity

namespace {

// Reserved ids that mean a move relative to the current page. pageIsValid must handle them before
// it looks up a real page.
constexpr Id kNextPageId = 9999;
constexpr Id kPreviousPageId = -9999;

// Next and previous are judged by position in the story: with 3 pages, the one at index 2 has no
// next and the one at index 0 has no previous. For other ids, a page counts as present when it has
// a title text.
bool pageIsValid(const Page& page, const Story& story, Id pageId)
{
    const int index = story.pageIndexById(page.id());
    if (pageId == kNextPageId)
        return index < story.pageCount() - 1;
    if (pageId == kPreviousPageId)
        return index > 0;
    return !page_util::fullPageTitle(page.courseware(), pageId).isEmpty();
}

const DynamicPanelElement* panelOn(const Page& page, Id id)
{
    const Element* element = page.elementById(id, true);
    return element && element->isType(kDynamicPanelType) ? dynamic_cast<const DynamicPanelElement*>(element) : nullptr;
}

} // namespace

namespace trigger_util {

// Checks that a single operand can still be resolved: variables and elements by lookup, scripts by
// syntax, numbers and booleans by having content. Other types pass without a test. The variable
// case needs a page that belongs to a courseware.
bool isValidOperandDescription(const Page* page, const ztc::Operand& operand)
{
    if (!page)
        return false;
    switch (operand.type) {
    case OperandType::Variable:
        return page->courseware()->model()->GetVariables().GetById(operand.id) != nullptr;
    case OperandType::ElementProperty:
        return page->elementById(operand.id, true) != nullptr;
    case OperandType::Expression:
        return ScriptInterpreter::checkSyntax(*page, QString::fromStdString(operand.content));
    case OperandType::Boolean:
    case OperandType::Number:
        return !operand.content.empty();
    default:
        return true;
    }
}

bool isValidOperands(const Page* page, const ztc::Operand& left, const ztc::Operand& right)
{
    if (!page)
        return false;
    // A state name can only be judged together with the panel on the other side, so this pair is
    // tested here; on its own a state name passes isValidOperandDescription. If the left element
    // is not a panel, just the general checks apply.
    if (left.type == OperandType::ElementProperty && right.type == OperandType::StateName) {
        if (const DynamicPanelElement* panel = panelOn(*page, left.id)) {
            if (right.content.empty() || !panel->hasPanel(QString::fromStdString(right.content)))
                return false;
        }
    }
    return isValidOperandDescription(page, left) && isValidOperandDescription(page, right);
}

bool isValidExprDescription(const Page* page, const ztc::Expression& expression)
{
    return isValidOperands(page, expression.lvalue, expression.rvalue);
}

// Next and previous page are judged in the story that is currently selected; without one, no
// action counts as valid. Each branch casts by `type` and uses the result directly, so an action's
// type and its class must agree.
bool isValidAction(const Page* page, const ztc::TriggerAction& action)
{
    const Courseware* courseware = page ? page->courseware() : nullptr;
    const Story* story = courseware ? courseware->selectionModel()->currentStory() : nullptr;
    if (!story)
        return false;
    using Kind = ztc::ActionType;
    switch (action.type) {
    case Kind::OpenUrl:
        return !action.As<ztc::OpenUrlAction>()->url.empty();
    case Kind::GotoStory:
        return courseware->storyById(action.As<ztc::GotoAction>()->storyId) != nullptr;
    case Kind::GotoPage:
        return pageIsValid(*page, *story, action.As<ztc::GotoAction>()->pageId);
    case Kind::RescissionRestrictions:
        return pageIsValid(*page, *story, action.As<ztc::RescissionRestrictionsAction>()->pageId);
    case Kind::PlayMedia:
    case Kind::PauseMedia:
        return page->elementById(action.As<ztc::MediaAction>()->targetId, true) != nullptr;
    case Kind::SoundEffect: {
        const ztc::Resource* resource = courseware->resourceManager()->resourceById(
            QString::fromStdString(action.As<ztc::SoundEffectAction>()->resourceId));
        return resource && !resource->name.empty();
    }
    case Kind::DynamicPanel: {
        const auto* show = action.As<ztc::DynamicPanelAction>();
        const DynamicPanelElement* panel = panelOn(*page, show->targetId);
        return panel && panel->hasPanel(QString::fromStdString(show->state));
    }
    case Kind::Effect: {
        const auto* play = action.As<ztc::EffectAction>();
        const Element* element = page->elementById(play->targetId, true);
        // Both must exist: the element on the page and the effect on that element. An effect id
        // that belongs to a different element is not enough.
        return element && element->model()->GetEffects().GetById(play->effectId);
    }
    case Kind::Assignment: {
        const auto* assignment = action.As<ztc::AssignmentAction>();
        return isValidOperands(page, assignment->lvalue, assignment->rvalue);
    }
    case Kind::ShowLayer:
        return page->layerById(action.As<ztc::ShowLayerAction>()->targetId) != nullptr;
    case Kind::HideLayer:
        return page->layerById(action.As<ztc::HideLayerAction>()->targetId) != nullptr;
    case Kind::ShowAllLayers:
    case Kind::HideAllLayers:
        // With a single layer there is nothing for these actions to work on.
        return page->layerCount() > 1;
    case Kind::ChangeElementState:
        return !action.As<ztc::ChangeElementStateAction>()->stateName.empty();
    case Kind::RestudyPages: {
        const std::vector<int>& ids = action.As<ztc::RestudyPagesTriggerAction>()->ids;
        // The current-page marker is no real page id and is accepted before the lookup. One
        // missing page makes the whole action invalid, while an empty list passes, as all_of is
        // true for no elements.
        return std::all_of(ids.begin(), ids.end(), [courseware](int id) {
            return id == ztc::Constants::kActionCurPageId || courseware->pageById(id) != nullptr;
        });
    }
    default:
        return true;
    }
}

// Looks only at whether the case has something to do; its guard is checked separately by
// isValidCaseExpr and its actions by isValidAction.
bool isValidCase(const Page* /*page*/, const ztc::TriggerCase* triggerCase)
{
    return triggerCase && triggerCase->GetActionCount() > 0;
}

bool isValidCaseExpr(const Page* page, const ztc::TriggerCase* triggerCase)
{
    if (!page || !triggerCase)
        return false;
    const ztc::ExpressionCondition* guard = triggerCase->GetExpressionCondition();
    // A case without a guard has nothing that could be invalid. With a guard, the first bad
    // comparison decides, however the comparisons are combined.
    if (!guard)
        return true;
    for (const ztc::Expression* comparison : guard->expression.GetSubs()) {
        if (!isValidExprDescription(page, *comparison))
            return false;
    }
    return true;
}

} // namespace trigger_util

// Durations of actions

namespace {

/// Opens each sound file once; a file that does not open lasts 0 ms.
class SoundDurations
{
public:
    int of(const QString& fileName)
    {
        const auto found = m_durations.constFind(fileName);
        // Returns the stored value also when it is 0, so a file that failed to open is not tried
        // again while this object lives.
        if (found != m_durations.constEnd())
            return *found;
        const std::optional<ztcm::MediaFacts> facts = ztcm::media_facts::read(fileName);
        const int duration = facts ? static_cast<int>(facts->durationMs) : 0;
        m_durations.insert(fileName, duration);
        return duration;
    }

private:
    QHash<QString, int> m_durations;
};

// Writes current lengths into sound and effect actions. What cannot be found keeps its old
// duration: an empty resource id, a resource without a local file, a missing element or effect. A
// file that is found but cannot be read does set the duration to 0.
void updateCase(Layer& layer, ztc::TriggerCase& triggerCase, SoundDurations& sounds)
{
    for (ztc::TriggerAction* action : triggerCase.GetActions()) {
        if (auto* sound = action->As<ztc::SoundEffectAction>()) {
            if (sound->resourceId.empty())
                continue;
            const QString fileName = layer.page()->resourceLocalFileName(fromLatin1(sound->resourceId));
            if (!fileName.isEmpty())
                sound->duration = sounds.of(fileName);
        } else if (auto* play = action->As<ztc::EffectAction>()) {
            // The element may be anywhere on the page.
            const Element* element = layer.page()->elementById(play->targetId, true);
            const ztc::Effect* effect = element ? element->model()->GetEffects().GetById(play->effectId) : nullptr;
            if (effect)
                play->duration = effect->GetTotalDuration();
        }
    }
}

void updateTrigger(Layer& layer, ztc::Trigger& trigger, SoundDurations& sounds)
{
    for (ztc::TriggerCase* triggerCase : trigger.GetCases())
        updateCase(layer, *triggerCase, sounds);
}

// The list is const but its triggers are not, so their actions can be updated through it. `layer`
// is passed down just to reach its page.
void updateList(Layer& layer, const ztc::TriggerList& triggers, SoundDurations& sounds)
{
    for (ztc::Trigger* trigger : triggers)
        updateTrigger(layer, *trigger, sounds);
}

/// The lists that the counts of effect plays visit.
void updateLayer(Layer& layer, SoundDurations& sounds)
{
    forEachLayerTriggerList(layer, [&](const ztc::TriggerList& triggers) { updateList(layer, triggers, sounds); });
}

void updatePage(Page& page, SoundDurations& sounds)
{
    for (Layer* layer : page.layers()) {
        if (layer)
            updateLayer(*layer, sounds);
    }
    // The page's own triggers have no layer, so the base layer stands in; updateCase uses it only
    // to get back to the page. Without a base layer these triggers are skipped.
    if (Layer* base = page.baseLayer())
        updateList(*base, page.model()->GetTriggers(), sounds);
}

} // namespace

namespace trigger_util {

// One cache serves all pages, so a sound used on ten pages is read once. It ends with the call,
// and the next update reads the files afresh.
void updateActionData(Courseware& courseware)
{
    SoundDurations sounds;
    for (Page* page : courseware.pageManager()->pages())
        updatePage(*page, sounds);
}

void updateActionData(Page& page)
{
    SoundDurations sounds;
    updatePage(page, sounds);
}

// Covers the layer's own lists, its elements and its exercise, but not the page's triggers; those
// are refreshed by the page and courseware overloads.
void updateActionData(Layer& layer)
{
    SoundDurations sounds;
    updateLayer(layer, sounds);
}

void updateActionData(Layer& layer, ztc::Trigger& trigger)
{
    SoundDurations sounds;
    updateTrigger(layer, trigger, sounds);
}

// The narrowest update, for a single case. `layer` must lie on the page where the case's targets
// are, since elements and sound files are looked up through that page.
void updateActionData(Layer& layer, ztc::TriggerCase& triggerCase)
{
    SoundDurations sounds;
    updateCase(layer, triggerCase, sounds);
}

} // namespace trigger_util
