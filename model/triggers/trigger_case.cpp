/*
 * Keeps a case's name, optional guard and ordered actions, and works out when the actions start.
 * Actions with the same nonzero group id form a chain in list order: each waits for the delays and
 * durations of those before it, so reordering the list changes the times. The sums run in 64 bits
 * and are narrowed by ToTime.
 */
#include "model/triggers/trigger_case.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <ctime>
#include <limits>
#include <map>
#include <utility>

namespace ztc {
namespace {

/// Delays come from documents, so their sums may not fit.
int ToTime(std::int64_t msecs)
{
    using Limits = std::numeric_limits<int>;
    // A sum of 3,000,000,000 becomes 2,147,483,647 instead of wrapping to a negative time.
    return static_cast<int>(std::clamp<std::int64_t>(msecs, Limits::min(), Limits::max()));
}

/// How long an action keeps the rest of its group waiting.
std::int64_t TimeTaken(const TriggerAction& action)
{
    // The delay is widened before the addition, which could otherwise overflow int.
    return std::int64_t{action.delayTime} + action.GetDuration();
}

} // namespace

TriggerCase::TriggerCase(std::string name)
    : m_name(std::move(name))
{}

TriggerCase& TriggerCase::operator=(const TriggerCase& other)
{
    m_name = other.m_name;
    m_guard = other.m_guard;
    m_actions = other.m_actions;
    return *this;
}

void TriggerCase::SetExpressionCondition(const ExpressionCondition* guard)
{
    if (guard)
        m_guard = *guard;
    else
        m_guard.reset();
}

void TriggerCase::Clear()
{
    RemoveConditions();
    RemoveActions();
}

TriggerAction* TriggerCase::GetAction(ActionType type) const
{
    return m_actions.Find([type](const TriggerAction& action) { return action.type == type; });
}

TriggerAction* TriggerCase::GetActionById(int id) const
{
    return m_actions.Find([id](const TriggerAction& action) { return action.id == id; });
}

TriggerAction* TriggerCase::AddAction(std::unique_ptr<TriggerAction> action)
{
    return m_actions.Add(std::move(action));
}

TriggerAction* TriggerCase::InsertAction(int index, std::unique_ptr<TriggerAction> action)
{
    return m_actions.Insert(index, std::move(action));
}

void TriggerCase::ReplaceAction(int index, std::unique_ptr<TriggerAction>&& action)
{
    // An empty handle leaves the old action in place. The handle is moved from only after the
    // removal succeeds; otherwise the caller still owns the action.
    if (action && m_actions.RemoveAt(index))
        m_actions.Insert(index, std::move(action));
}

bool TriggerCase::RemoveAction(const TriggerAction* action)
{
    m_actions.Remove(action);
    return true;
}

void TriggerCase::MoveActionTo(int from, int to)
{
    // The target counts positions after the removal: moving 0 to 2 in A, B, C takes A out, then
    // puts it behind C.
    if (to >= 0 && to <= GetActionCount())
        m_actions.Insert(to, m_actions.TakeAt(from));
}

void TriggerCase::SetActionsAutoId()
{
    // Numbering starts at 1, since 0 is the id of an action not yet numbered.
    int id = 0;
    for (TriggerAction* action : m_actions)
        action->id = ++id;
}

int TriggerCase::GenGroupId() const
{
    static std::atomic<int> counter = static_cast<int>(std::time(nullptr));

    // With the counter at 500 and groups 500 and 501 in this case, the result is 502. The counter
    // moves only past ids in use here, so a second call before an action carries the new id can
    // return the same one.
    int groupId = counter;
    while (m_actions.Find([groupId](const TriggerAction& action) { return action.groupId == groupId; }))
        groupId = ++counter;
    return groupId;
}

int TriggerCase::GetActionStartTime(int index) const
{
    const TriggerAction* action = GetActionAt(index);
    if (!action || action->groupId == 0)
        return 0;

    std::int64_t start = 0;
    for (int i = 0; i < index; ++i) {
        const TriggerAction* earlier = GetActionAt(i);
        if (earlier->groupId == action->groupId)
            start += TimeTaken(*earlier);
    }
    return ToTime(start);
}

std::vector<int> TriggerCase::GetEffectiveStartTimes() const
{
    std::vector<int> starts;
    std::map<int, std::int64_t> groupEnds;
    for (const TriggerAction* action : m_actions) {
        if (action->groupId == 0) {
            starts.push_back(action->delayTime);
            continue;
        }
        // A group met for the first time starts at 0. Delays of 100 and 50 with durations of 500
        // and 200 give starts of 100 and 650; GetActionStartTime leaves out the action's own delay
        // and gives 0 and 600.
        std::int64_t& groupEnd = groupEnds[action->groupId];
        starts.push_back(ToTime(groupEnd + action->delayTime));
        groupEnd += TimeTaken(*action);
    }
    return starts;
}

bool TriggerCase::IsResourceUsed(const std::string& resourceId) const
{
    // GetResourceList picks the same class of action, so both must change when another class gains
    // a resource id.
    return std::any_of(m_actions.begin(), m_actions.end(), [&resourceId](const TriggerAction* action) {
        const auto* sound = action->As<SoundEffectAction>();
        return sound && sound->resourceId == resourceId;
    });
}

void TriggerCase::GetResourceList(ResourceIdSet& ids) const
{
    for (const TriggerAction* action : m_actions) {
        if (const auto* sound = action->As<SoundEffectAction>())
            AddResourceId(ids, sound->resourceId);
    }
}

} // namespace ztc
