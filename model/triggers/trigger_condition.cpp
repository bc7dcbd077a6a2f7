/*
 * Builds the condition object that fits a type and decides when two conditions describe the same
 * event. NewCondition picks the class, and the classes with a fixed type pass it to the base
 * themselves. ConditionKind supplies their copying, so only the plain base class has its Clone
 * here. Matching starts from type and source, and only timed conditions add to it.
 */
#include "model/triggers/trigger_condition.h"

#include "model/sequence.h"

#include <algorithm>
#include <utility>

namespace ztc {

// NewCondition asks this before its switch, so a type listed here becomes a TimeCondition without
// a case of its own.
bool IsTimeCondition(ConditionType type)
{
    return type == ConditionType::TimelineBegin || type == ConditionType::TimelineEnd
           || type == ConditionType::TimelinePosition || type == ConditionType::TimeSpan;
}

std::unique_ptr<TriggerCondition> NewCondition(ConditionType type, int sourceId)
{
    if (IsTimeCondition(type))
        return std::make_unique<TimeCondition>(type, sourceId);

    switch (type) {
    case ConditionType::Click:
        return std::make_unique<ClickCondition>(sourceId);
    case ConditionType::Hover:
        return std::make_unique<HoverCondition>(sourceId);
    case ConditionType::PageEnter:
        return std::make_unique<PageEnterCondition>(sourceId);
    case ConditionType::PageLeave:
        return std::make_unique<PageLeaveCondition>(sourceId);
    case ConditionType::Expression:
        return std::make_unique<ExpressionCondition>(sourceId);
    case ConditionType::VariableChanged:
        return std::make_unique<VariableChangedCondition>(sourceId);
    case ConditionType::Submit:
        return std::make_unique<SubmitCondition>(sourceId);
    // Types without a class of their own, such as Drag or MediaPlay, end here. A new class needs a
    // case above, or callers get the bare base and `As` gives null.
    default:
        return std::make_unique<TriggerCondition>(type, sourceId);
    }
}

TriggerCondition::TriggerCondition(ConditionType type, int sourceId)
    : type(type)
    , sourceId(sourceId)
{}

// Copies just the two base fields. A derived class that bypassed ConditionKind would inherit this
// and lose its own data when cloned.
std::unique_ptr<TriggerCondition> TriggerCondition::Clone() const
{
    return std::make_unique<TriggerCondition>(type, sourceId);
}

// Extra data does not count: two clicks on source 7 match even if their hideAfterClicked flags
// differ.
bool TriggerCondition::IsMatched(const TriggerCondition& other) const
{
    return type == other.type && sourceId == other.sourceId;
}

ClickCondition::ClickCondition(int sourceId, bool hideAfterClicked)
    : ConditionKind(ConditionType::Click, sourceId)
    , hideAfterClicked(hideAfterClicked)
{}

HoverCondition::HoverCondition(int sourceId, bool restoreState)
    : ConditionKind(ConditionType::Hover, sourceId)
    , restoreState(restoreState)
{}

TimeCondition::TimeCondition(ConditionType type, int sourceId, std::string time, int duration)
    : ConditionKind(type, sourceId)
    , time(std::move(time))
    , duration(duration)
{}

bool TimeCondition::IsMatched(const TriggerCondition& other) const
{
    // The cast comes first because `other` may be of any class. The duration is left out: two time
    // spans with the same source and time text match although one lasts 500 ms and the other 900.
    const auto* timed = other.As<TimeCondition>();
    return timed && TriggerCondition::IsMatched(other) && time == timed->time;
}

PageEnterCondition::PageEnterCondition(int sourceId)
    : ConditionKind(ConditionType::PageEnter, sourceId)
{}

PageLeaveCondition::PageLeaveCondition(int sourceId)
    : ConditionKind(ConditionType::PageLeave, sourceId)
{}

SubmitCondition::SubmitCondition(int sourceId)
    : ConditionKind(ConditionType::Submit, sourceId)
{}

ExpressionCondition::ExpressionCondition(int sourceId)
    : ConditionKind(ConditionType::Expression, sourceId)
{}

VariableChangedCondition::VariableChangedCondition(int sourceId)
    : ConditionKind(ConditionType::VariableChanged, sourceId)
{}

// Operand equality covers all four fields, so the same element with another property name in
// `content` is not found.
bool VariableChangedCondition::ContainsObservable(const Operand& operand) const
{
    return std::find(observables.begin(), observables.end(), operand) != observables.end();
}

Operand VariableChangedCondition::GetOperandAt(int index) const
{
    return sequence::HasIndex(observables, index) ? observables[index] : Operand();
}

} // namespace ztc
