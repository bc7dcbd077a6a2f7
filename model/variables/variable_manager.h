#pragma once

#include "model/owning_list.h"
#include "model/variables/variable.h"

#include <string>
#include <string_view>
#include <vector>

namespace ztc {

/// A courseware's variables in the order of their addition. No two share an id or a name.
class VariableManager : private OwningList<Variable>
{
public:
    using OwningList::begin;
    using OwningList::Clear;
    using OwningList::end;
    using OwningList::GetAt;
    using OwningList::GetCount;
    using OwningList::IsEmpty;
    using OwningList::RemoveAt;

    Variable* GetByName(std::string_view name) const;
    Variable* GetById(int id) const;
    bool Contains(std::string_view name) const { return GetByName(name) != nullptr; }

    /// A fresh id that no variable of this table has.
    int GenId() const;

    // Each gives the new variable, or null when its id or name is taken.
    Variable* Add(VariableType type, std::string name, std::string value);
    Variable* Add(int id, VariableType type, std::string name, std::string value);
    Variable* Add(const Variable& variable);
    /// Adds those whose ids and names are free, in order: in one pass however long the lists are.
    void AddAll(const std::vector<Variable>& variables);

    bool Remove(std::string_view name);
    bool Remove(int id);
};

} // namespace ztc
