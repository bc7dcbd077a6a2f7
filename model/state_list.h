#pragma once

#include "model/owning_list.h"
#include "model/state.h"

#include <string>
#include <string_view>

namespace ztc {

/// The states of an element. Plain `Add` checks neither names nor ids.
class StateList : public OwningList<State>
{
public:
    State* GetState(std::string_view name) const;
    State* GetState(int id) const;
    bool Contains(std::string_view name) const { return GetState(name) != nullptr; }
    bool Exist(const State* state) const { return IndexOf(state) >= 0; }

    /// These return the state of that name or id, appending it when there is none.
    State* AddByName(const std::string& name);
    State* AddById(int id);

    /// Deletes every state of that id.
    void RemoveById(int id);
};

} // namespace ztc
