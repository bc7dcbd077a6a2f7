/*
 * Holds triggers under distinct ids and writes the owner's id into their event conditions. New
 * triggers come in through Insert or AddAll, which check the id and call Adopt before the base
 * list takes ownership; Add goes through Insert. Copying the list or changing its owner adopts all
 * triggers again.
 */
#include "model/triggers/trigger_list.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>
#include <utility>

namespace ztc {
namespace {

// A trigger without an event condition matches no type, not even None.
auto FiresOn(ConditionType type)
{
    return
        [type](const Trigger* trigger) { return trigger->GetEventCondition() && trigger->GetConditionType() == type; };
}

} // namespace

TriggerList::TriggerList(int ownerId)
    : m_ownerId(ownerId)
{}

TriggerList::TriggerList(const TriggerList& other)
    : OwningList(other)
    , m_ownerId(other.m_ownerId)
{
    // Adopt reads m_ownerId, which is initialised after the base, so this has to wait for the
    // body.
    AdoptAll();
}

TriggerList& TriggerList::operator=(const TriggerList& other)
{
    // The temporary selects the move assignment, which takes over the owner id too. If copying
    // throws, this list is still unchanged.
    if (this != &other)
        *this = TriggerList(other);
    return *this;
}

void TriggerList::SetOwnerId(int id)
{
    if (std::exchange(m_ownerId, id) != id)
        AdoptAll();
}

int TriggerList::IndexOf(int id) const
{
    return FindIndex([id](const Trigger& trigger) { return trigger.GetId() == id; });
}

bool TriggerList::ContainsTrigger(ConditionType type) const
{
    return std::any_of(begin(), end(), FiresOn(type));
}

std::vector<Trigger*> TriggerList::GetTriggers(ConditionType type) const
{
    std::vector<Trigger*> triggers;
    std::copy_if(begin(), end(), std::back_inserter(triggers), FiresOn(type));
    return triggers;
}

Trigger* TriggerList::Add(std::unique_ptr<Trigger> trigger)
{
    return Insert(GetCount(), std::move(trigger));
}

Trigger* TriggerList::Insert(int index, std::unique_ptr<Trigger> trigger)
{
    // A rejected trigger is destroyed with the parameter; the caller does not get it back.
    if (!trigger || GetById(trigger->GetId()))
        return nullptr;
    // Must precede the move, which leaves `trigger` empty.
    Adopt(*trigger);
    return OwningList::Insert(index, std::move(trigger));
}

void TriggerList::AddAll(std::vector<std::unique_ptr<Trigger>> triggers)
{
    std::unordered_set<int> ids;
    for (const Trigger* held : *this)
        ids.insert(held->GetId());
    for (std::unique_ptr<Trigger>& trigger : triggers) {
        // The insertion both tests and claims the id: with 3 held, incoming 3, 4, 4 adds only the
        // first 4.
        if (trigger && ids.insert(trigger->GetId()).second) {
            Adopt(*trigger);
            OwningList::Add(std::move(trigger));
        }
    }
}

bool TriggerList::IsResourceUsed(const std::string& resourceId) const
{
    return std::any_of(begin(), end(),
                       [&resourceId](const Trigger* trigger) { return trigger->IsResourceUsed(resourceId); });
}

void TriggerList::GetResourceList(ResourceIdSet& ids) const
{
    for (const Trigger* trigger : *this)
        trigger->GetResourceList(ids);
}

void TriggerList::Adopt(Trigger& trigger) const
{
    if (TriggerCondition* condition = trigger.GetEventCondition())
        condition->sourceId = m_ownerId;
}

void TriggerList::AdoptAll()
{
    for (Trigger* trigger : *this)
        Adopt(*trigger);
}

} // namespace ztc
