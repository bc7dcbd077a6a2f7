/*
 * Writes and reads triggers: an event condition and a chain of cases, each with an optional guard
 * expression and a list of actions. The list functions call those for a trigger, which call those
 * for a case; conditions, expressions and actions have serializers of their own. The form is
 * handed down on the way, and at this level the editor's form adds the "expand" flags.
 */
#include "parser/trigger_xml.h"

#include "model/util.h"
#include "parser/attribute_table.h"
#include "parser/triggers/action_xml.h"
#include "parser/triggers/condition_xml.h"
#include "parser/triggers/expression_xml.h"

#include <memory>
#include <utility>
#include <vector>

namespace ztcparser {
namespace {

using ztc::Trigger;
using ztc::TriggerCase;

constexpr auto kTriggerId = Attr("id", &Trigger::GetId, &Trigger::SetId);
constexpr auto kTriggerExpand = Attr("expand", &Trigger::IsExpand, &Trigger::SetExpand, true);
constexpr auto kCaseElse = Attr("elseEnabled", &TriggerCase::IsElseEnabled, &TriggerCase::SetElseEnabled);
constexpr auto kCaseName = Attr("name", &TriggerCase::GetName, &TriggerCase::SetName);
constexpr auto kCaseExpand = Attr("expand", &TriggerCase::IsExpand, &TriggerCase::SetExpand, true);

} // namespace

void SerializeTrigger(const Trigger& trigger, TiXmlElement& element, TriggerForm form)
{
    kTriggerId.Write(element, trigger);
    if (form == TriggerForm::Editor)
        kTriggerExpand.Write(element, trigger);
    if (const ztc::TriggerCondition* condition = trigger.GetEventCondition())
        SerializeCondition(*condition, element, form);

    TiXmlElement& cases = XmlUtility::AddChild(element, "cases");
    int order = 0;
    for (const TriggerCase* triggerCase : trigger.GetCases()) {
        TiXmlElement& child = XmlUtility::AddChild(cases, "case");
        // A stored trigger is always a chain of if and else if, whatever its cases say.
        XmlUtility::SetAttrBoolean(child, kCaseElse.name, order > 0);
        // Incremented only after the flag above has used the old value: the first case gets false
        // and order 1, the second true and order 2. Reading goes by the order of the elements and
        // ignores this number.
        XmlUtility::SetAttrInt(child, "order", ++order);
        SerializeTriggerCase(*triggerCase, child, form);
    }
}

void DeserializeTrigger(const TiXmlElement& element, Trigger& trigger, TriggerForm form)
{
    kTriggerId.Read(element, trigger);
    // Has to follow the reading of the id, since it reserves whatever id the trigger holds at this
    // point.
    ztc::util::ReserveUniqueId(trigger.GetId());
    if (form == TriggerForm::Editor)
        kTriggerExpand.Read(element, trigger);

    // The condition has no fixed element name here, so every child is tried, "cases" included, and
    // those that yield no condition are passed over.
    for (const TiXmlElement& child : Children(element)) {
        if (const auto condition = DeserializeCondition(child))
            trigger.SetEventCondition(*condition);
    }

    // "cases" takes precedence: an "actions" child directly under the trigger is looked at only
    // when there is no "cases" element, even an empty one.
    if (const TiXmlElement* cases = element.FirstChildElement("cases")) {
        for (const TiXmlElement& child : Children(cases))
            DeserializeTriggerCase(child, *trigger.AddCase(""), form);
    } else if (const TiXmlElement* actions = element.FirstChildElement("actions")) {
        // Documents from before there were cases know neither groups nor the editor form.
        DeserializeActions(*actions, *trigger.AddCase(""), TriggerForm::Player);
    }
}

// Leaves out the else flag and the order, which follow from the position in the trigger and are
// set by SerializeTrigger. A case written on its own carries neither.
void SerializeTriggerCase(const TriggerCase& triggerCase, TiXmlElement& element, TriggerForm form)
{
    kCaseName.Write(element, triggerCase);
    if (form == TriggerForm::Editor)
        kCaseExpand.Write(element, triggerCase);

    // A guard with an empty expression is not written, so it reads back as no guard at all.
    const ztc::ExpressionCondition* guard = triggerCase.GetExpressionCondition();
    if (guard && guard->expression.GetSubCount() > 0)
        SerializeExpression(guard->expression, XmlUtility::AddChild(element, "expressionCondition"), form);

    SerializeActions(triggerCase, XmlUtility::AddChild(element, "actions"), form);
}

void DeserializeTriggerCase(const TiXmlElement& element, TriggerCase& triggerCase, TriggerForm form)
{
    kCaseElse.Read(element, triggerCase);
    kCaseName.Read(element, triggerCase);
    if (form == TriggerForm::Editor)
        kCaseExpand.Read(element, triggerCase);

    if (const TiXmlElement* guard = element.FirstChildElement("expressionCondition")) {
        // The empty condition is set first because the expression is then read straight into the
        // one that the case holds.
        triggerCase.SetExpressionCondition(ztc::ExpressionCondition());
        DeserializeExpression(*guard, triggerCase.GetExpressionCondition()->expression);
    }
    if (const TiXmlElement* actions = element.FirstChildElement("actions"))
        DeserializeActions(*actions, triggerCase, form);
}

void SerializeTriggerList(const ztc::TriggerList& triggers, TiXmlElement& parent, TriggerForm form)
{
    if (triggers.IsEmpty())
        return;
    TiXmlElement& list = XmlUtility::AddChild(parent, "triggers");
    for (const Trigger* trigger : triggers)
        SerializeTrigger(*trigger, XmlUtility::AddChild(list, "trigger"), form);
}

// Gathers the triggers first and adds them in one call. Unless all are to be kept, a trigger
// without an event condition is discarded, though its id has been reserved by then.
void DeserializeTriggerList(const TiXmlElement& parent, ztc::TriggerList& triggers, TriggerForm form, KeptTriggers kept)
{
    std::vector<std::unique_ptr<Trigger>> read;
    for (const TiXmlElement& child : Children(parent.FirstChildElement("triggers"))) {
        auto trigger = std::make_unique<Trigger>();
        DeserializeTrigger(child, *trigger, form);
        if (kept == KeptTriggers::All || trigger->GetEventCondition())
            read.push_back(std::move(trigger));
    }
    triggers.AddAll(std::move(read));
}

} // namespace ztcparser
