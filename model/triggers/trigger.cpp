/*
 * Copies and edits a trigger, which owns an optional condition and a list of cases. Conditions and
 * cases passed in are cloned, so the caller keeps its own object. The resource and effect queries
 * keep no result here and put the question to the cases.
 */
#include "model/triggers/trigger.h"

#include "model/util.h"

#include <algorithm>
#include <utility>

namespace ztc {

Trigger::Trigger()
    : m_id(GetNewId())
{}

Trigger::Trigger(const Trigger& other)
    : m_id(other.m_id)
    , m_cases(other.m_cases)
    , m_expand(other.m_expand)
{
    // A unique_ptr can't be copied like the other members, so the condition is cloned; m_condition
    // is null until then.
    SetEventCondition(other.GetEventCondition());
}

Trigger& Trigger::operator=(const Trigger& other)
{
    if (this != &other) {
        SetEventCondition(other.GetEventCondition());
        m_cases = other.m_cases;
    }
    return *this;
}

int Trigger::GetNewId()
{
    return util::GenUniqueId();
}

void Trigger::SetEventCondition(const TriggerCondition* condition)
{
    // The clone is made before the old condition is destroyed, so the trigger's own condition may
    // be passed in.
    m_condition = condition ? condition->Clone() : nullptr;
}

TriggerCase* Trigger::GetCaseByName(std::string_view name) const
{
    return m_cases.Find([name](const TriggerCase& candidate) { return candidate.GetName() == name; });
}

bool Trigger::ExistEffectAction() const
{
    return std::any_of(m_cases.begin(), m_cases.end(), [](const TriggerCase* c) { return c->ContainsEffectAction(); });
}

TriggerCase* Trigger::AddCase(std::string name)
{
    return m_cases.Add(std::make_unique<TriggerCase>(std::move(name)));
}

TriggerCase* Trigger::AddCase(const TriggerCase& triggerCase)
{
    return m_cases.Add(triggerCase.Clone());
}

TriggerCase* Trigger::InsertCase(int index, const TriggerCase& triggerCase)
{
    // An index of -2 reaches the list as 0; indexes from 0 up pass unchanged.
    return m_cases.Insert(std::max(index, 0), triggerCase.Clone());
}

void Trigger::Clear()
{
    m_condition.reset();
    RemoveCases();
}

bool Trigger::IsResourceUsed(const std::string& resourceId) const
{
    return std::any_of(m_cases.begin(), m_cases.end(),
                       [&resourceId](const TriggerCase* c) { return c->IsResourceUsed(resourceId); });
}

void Trigger::GetResourceList(ResourceIdSet& ids) const
{
    for (const TriggerCase* triggerCase : m_cases)
        triggerCase->GetResourceList(ids);
}

} // namespace ztc
