#pragma once

#include "model/owning_list.h"
#include "model/resource_id_set.h"
#include "model/triggers/trigger_case.h"
#include "model/triggers/trigger_condition.h"

#include <memory>
#include <string>
#include <string_view>

namespace ztc {

/// An interactive rule: when the event of its condition happens, the player runs the cases whose guards hold.
class Trigger
{
public:
    /// Takes a fresh id.
    Trigger();
    /// A copy keeps the id; whoever pastes it gives it one from `GetNewId`.
    Trigger(const Trigger& other);
    /// Takes over the condition and the cases; the id and the expand flag stay.
    Trigger& operator=(const Trigger& other);

    static int GetNewId();
    std::unique_ptr<Trigger> Clone() const { return std::make_unique<Trigger>(*this); }

    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }

    /// Whether the editor shows the trigger expanded.
    bool IsExpand() const { return m_expand; }
    void SetExpand(bool expand) { m_expand = expand; }

    /// May be null.
    TriggerCondition* GetEventCondition() const { return m_condition.get(); }
    /// The condition's kind; `None` without a condition.
    ConditionType GetConditionType() const { return m_condition ? m_condition->type : ConditionType::None; }
    /// Stores a copy; null removes the condition.
    void SetEventCondition(const TriggerCondition* condition);
    void SetEventCondition(const TriggerCondition& condition) { SetEventCondition(&condition); }

    const OwningList<TriggerCase>& GetCases() const { return m_cases; }
    int GetCaseCount() const { return m_cases.GetCount(); }
    TriggerCase* GetCaseAt(int index) const { return m_cases.GetAt(index); }
    TriggerCase* GetCaseByName(std::string_view name) const;
    int IndexOfCase(const TriggerCase* triggerCase) const { return m_cases.IndexOf(triggerCase); }
    bool ExistCaseName(std::string_view name) const { return GetCaseByName(name) != nullptr; }
    bool ExistEffectAction() const;

    // Each gives the case that the trigger now holds.
    TriggerCase* AddCase(std::string name);
    TriggerCase* AddCase(const TriggerCase& triggerCase);
    /// A negative index means the front, one past the last case the end.
    TriggerCase* InsertCase(int index, const TriggerCase& triggerCase);

    bool SwapCase(int a, int b) { return m_cases.Swap(a, b); }
    void RemoveCaseAt(int index) { m_cases.RemoveAt(index); }
    void RemoveCases() { m_cases.Clear(); }
    /// Removes the condition and the cases.
    void Clear();

    bool IsResourceUsed(const std::string& resourceId) const;
    void GetResourceList(ResourceIdSet& ids) const;

private:
    int m_id;
    std::unique_ptr<TriggerCondition> m_condition;
    OwningList<TriggerCase> m_cases;
    bool m_expand = true;
};

} // namespace ztc
