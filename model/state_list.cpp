/*
 * Finds states by name or id with linear searches, and appends a new state only when the search
 * finds none.
 */
#include "model/state_list.h"

#include "model/constants.h"

#include <memory>

namespace ztc {

State* StateList::GetState(std::string_view name) const
{
    return Find([name](const State& state) { return state.GetName() == name; });
}

State* StateList::GetState(int id) const
{
    return Find([id](const State& state) { return state.GetId() == id; });
}

State* StateList::AddByName(const std::string& name)
{
    State* state = GetState(name);
    return state ? state : Add(std::make_unique<State>(name, Constants::kInvalidId));
}

State* StateList::AddById(int id)
{
    State* state = GetState(id);
    // With id 0 the new state draws a fresh id from the counter, so the caller must read it back
    // with GetId().
    return state ? state : Add(std::make_unique<State>(std::string(), id));
}

void StateList::RemoveById(int id)
{
    RemoveIf([id](const State& state) { return state.GetId() == id; });
}

} // namespace ztc
