#pragma once

#include "model/owning_list.h"
#include "model/resource_id_set.h"
#include "model/triggers/trigger_action.h"
#include "model/triggers/trigger_condition.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ztc {

/// One branch of a trigger: an optional guard and the actions that run when it holds.
class TriggerCase
{
public:
    TriggerCase() = default;
    explicit TriggerCase(std::string name);
    TriggerCase(const TriggerCase&) = default;
    /// Takes over name, guard and actions; the else and expand flags stay.
    TriggerCase& operator=(const TriggerCase& other);

    std::unique_ptr<TriggerCase> Clone() const { return std::make_unique<TriggerCase>(*this); }

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    /// An else branch is skipped when the last case that was evaluated has run.
    bool IsElseEnabled() const { return m_elseEnabled; }
    void SetElseEnabled(bool enabled) { m_elseEnabled = enabled; }

    /// Whether the editor shows the case expanded.
    bool IsExpand() const { return m_expand; }
    void SetExpand(bool expand) { m_expand = expand; }

    /// The guard; null when the case always applies.
    ExpressionCondition* GetExpressionCondition() const { return m_guard ? &*m_guard : nullptr; }
    /// Stores a copy; null removes the guard.
    void SetExpressionCondition(const ExpressionCondition* guard);
    void SetExpressionCondition(const ExpressionCondition& guard) { m_guard = guard; }

    void RemoveConditions() { m_guard.reset(); }
    void RemoveActions() { m_actions.Clear(); }
    /// Removes the guard and the actions.
    void Clear();

    const OwningList<TriggerAction>& GetActions() const { return m_actions; }
    int GetActionCount() const { return m_actions.GetCount(); }
    TriggerAction* GetActionAt(int index) const { return m_actions.GetAt(index); }
    TriggerAction* GetAction(ActionType type) const;
    TriggerAction* GetActionById(int id) const;
    int IndexOfAction(const TriggerAction* action) const { return m_actions.IndexOf(action); }
    bool ContainsEffectAction() const { return GetAction(ActionType::Effect) != nullptr; }

    // Both give the stored action, and ignore null.
    TriggerAction* AddAction(std::unique_ptr<TriggerAction> action);
    TriggerAction* InsertAction(int index, std::unique_ptr<TriggerAction> action);
    /// Leaves `action` with the caller when it is null or `index` is out of range.
    void ReplaceAction(int index, std::unique_ptr<TriggerAction>&& action);
    void RemoveActionAt(int index) { m_actions.RemoveAt(index); }
    /// Always true: afterwards the action is not in the case.
    bool RemoveAction(const TriggerAction* action);
    /// Makes `to` the action's index; `to` equal to the count also means the end.
    void MoveActionTo(int from, int to);

    /// Numbers the actions from 1.
    void SetActionsAutoId();
    /// A group id that no action of this case has. It repeats until it is used.
    int GenGroupId() const;

    /// When the earlier actions of the same group have finished, in milliseconds; 0 outside a group.
    int GetActionStartTime(int index) const;
    /// For each action, its start time plus its own delay: when it runs.
    std::vector<int> GetEffectiveStartTimes() const;

    // The resources of a case are the sounds of its sound effects.
    bool IsResourceUsed(const std::string& resourceId) const;
    void GetResourceList(ResourceIdSet& ids) const;

private:
    std::string m_name;
    bool m_elseEnabled = false;
    mutable std::optional<ExpressionCondition> m_guard; // Lent for changing, like the actions.
    OwningList<TriggerAction> m_actions;
    bool m_expand = true;
};

} // namespace ztc
