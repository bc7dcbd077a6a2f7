/*
 * Puts effects, buttons, variables and triggers into the course model and then steps or looks up
 * the running page. The authoring helpers return references into the model, so a test can refine
 * what it just added before it opens the player. Marks are ordinary assignments to one trace
 * variable, which lets a test read the order of actions from a single string.
 */
#include "tests/player/interaction/interaction_test.h"

#include <stdexcept>

namespace player_test {

ztc::Effect& InteractionTest::addEffect(ztc::Element& element, Value value, qint64 start, int duration)
{
    ztc::Effect& effect = *element.GetEffects().Add(std::make_unique<ztc::Effect>());
    effect.effectValue = value;
    // Relies on the order of the enum: values below Spark keep the type of a new effect, those
    // from Spark up to FadeOut are emphasis, and FadeOut and later are exits.
    if (value >= Value::Spark)
        effect.type = value >= Value::FadeOut ? ztc::EffectType::Exit : ztc::EffectType::Emphasis;
    effect.purpose = start < 0 ? ztc::EffectPurpose::Trigger : ztc::EffectPurpose::Timeline;
    effect.startTime = start;
    effect.duration = duration;
    return effect;
}

ztc::Element& InteractionTest::addButton()
{
    // The first button starts at x 20, the second at 80, which leaves 10 between them.
    return course.addPicture(page, Qt::gray, {20 + 60 * m_buttonCount++, 100, 50, 50});
}

int InteractionTest::addVariable(const std::string& name, const std::string& value)
{
    return course.model().GetVariables().Add(ztc::VariableType::Text, name, value)->id;
}

ztc::TriggerCase& InteractionTest::on(Condition event, ztc::Object& object)
{
    return builder::AddTrigger(object.GetTriggers(), event);
}

ztc::TriggerCase& InteractionTest::at(const std::string& time, Condition type)
{
    ztc::Trigger trigger;
    trigger.SetEventCondition(ztc::TimeCondition(type, 0, time, 1000));
    return *page.GetTriggers().Add(trigger)->AddCase("case");
}

ztc::AssignmentAction& InteractionTest::assign(ztc::TriggerCase& triggerCase, int variable, const std::string& value)
{
    auto& action = builder::AddAction<ztc::AssignmentAction>(triggerCase, Action::Assignment);
    action.lvalue = ztc::Operand(ztc::OperandType::Variable, variable);
    action.rvalue = script(value);
    return action;
}

void InteractionTest::perform(ztc::TriggerCase& triggerCase, const ztc::Element& element, const ztc::Effect& effect)
{
    auto& action = builder::AddAction<ztc::EffectAction>(triggerCase, Action::Effect);
    action.targetId = element.GetId();
    action.effectId = effect.id;
}

ztc::AssignmentAction& InteractionTest::mark(ztc::TriggerCase& triggerCase, const std::string& text)
{
    // The text goes unescaped into a script literal: mark "a" becomes trace+"a".
    return assign(triggerCase, m_trace, "trace+\"" + text + '"');
}

ztcp::ElementItem& InteractionTest::item(const ztc::Element& element) const
{
    ztcp::ElementItem* found = itemOf(element);
    if (!found)
        throw std::logic_error("the element has no item");
    return *found;
}

void InteractionTest::play(qint64 from, qint64 to)
{
    // The loop stops before the end so that the last tick falls exactly on it, even when the span
    // is no multiple of 25.
    for (qint64 time = from; time < to; time += 25)
        view().tick(time);
    view().tick(to);
}

} // namespace player_test
