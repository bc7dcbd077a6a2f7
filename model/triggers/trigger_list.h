#pragma once

#include "model/owning_list.h"
#include "model/resource_id_set.h"
#include "model/triggers/trigger.h"

#include <memory>
#include <string>
#include <vector>

namespace ztc {

/// The triggers of one page, layer, element, exercise or question. No two share an id, and the list makes its owner
/// the source of their conditions.
class TriggerList : private OwningList<Trigger>
{
public:
    TriggerList() = default;
    explicit TriggerList(int ownerId);
    TriggerList(const TriggerList& other);
    TriggerList(TriggerList&&) = default;
    TriggerList& operator=(const TriggerList& other);
    TriggerList& operator=(TriggerList&&) = default;

    using OwningList::begin;
    using OwningList::Clear;
    using OwningList::end;
    using OwningList::GetAt;
    using OwningList::GetCount;
    using OwningList::IsEmpty;
    using OwningList::RemoveAt;
    using OwningList::RemoveIf;

    int GetOwnerId() const { return m_ownerId; }
    void SetOwnerId(int id);

    Trigger* GetById(int id) const { return GetAt(IndexOf(id)); }
    int IndexOf(int id) const;
    bool ContainsTrigger(ConditionType type) const;
    std::vector<Trigger*> GetTriggers(ConditionType type) const;

    // Each gives the trigger that the list now holds, or null when the id is taken.
    Trigger* Add(const Trigger& trigger) { return Add(trigger.Clone()); }
    Trigger* Add(std::unique_ptr<Trigger> trigger);
    Trigger* Insert(int index, const Trigger& trigger) { return Insert(index, trigger.Clone()); }
    Trigger* Insert(int index, std::unique_ptr<Trigger> trigger);
    /// Appends the triggers whose ids are free, in order, and drops the others: in one pass however long the lists are.
    void AddAll(std::vector<std::unique_ptr<Trigger>> triggers);

    void RemoveById(int id) { RemoveAt(IndexOf(id)); }
    void SwapTrigger(int a, int b) { Swap(a, b); }

    bool IsResourceUsed(const std::string& resourceId) const;
    void GetResourceList(ResourceIdSet& ids) const;

private:
    void Adopt(Trigger& trigger) const;
    void AdoptAll();

    int m_ownerId = 0;
};

} // namespace ztc
