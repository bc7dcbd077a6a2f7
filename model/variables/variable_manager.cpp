/*
 * Finds, adds and removes variables while refusing ids and names that are already held. The Add
 * overloads all end in the one that takes a Variable, which makes the check; AddAll makes the same
 * check through sets instead of repeated scans.
 */
#include "model/variables/variable_manager.h"

#include "model/util.h"

#include <memory>
#include <unordered_set>
#include <utility>

namespace ztc {

Variable* VariableManager::GetByName(std::string_view name) const
{
    return Find([name](const Variable& variable) { return variable.name == name; });
}

Variable* VariableManager::GetById(int id) const
{
    return Find([id](const Variable& variable) { return variable.id == id; });
}

int VariableManager::GenId() const
{
    // The loop steps over held ids: if the counter gives 7 and the table holds 8 and 9, the result
    // is 10.
    int id = util::GenUniqueId() + 1;
    while (GetById(id))
        ++id;
    return id;
}

Variable* VariableManager::Add(VariableType type, std::string name, std::string value)
{
    return Add(GenId(), type, std::move(name), std::move(value));
}

Variable* VariableManager::Add(int id, VariableType type, std::string name, std::string value)
{
    return Add(Variable{id, type, std::move(name), std::move(value)});
}

Variable* VariableManager::Add(const Variable& variable)
{
    // Either clash is enough to refuse, and the variable already held is not updated.
    if (GetById(variable.id) || Contains(variable.name))
        return nullptr;
    return OwningList::Add(std::make_unique<Variable>(variable));
}

void VariableManager::AddAll(const std::vector<Variable>& variables)
{
    std::unordered_set<int> ids;
    std::unordered_set<std::string_view> names; // Of the variables held, which stay put.
    for (const Variable* held : *this) {
        ids.insert(held->id);
        names.insert(held->name);
    }
    for (const Variable& variable : variables) {
        if (ids.count(variable.id) || names.count(variable.name))
            continue;
        // What was just added joins the sets, so duplicates within `variables` are dropped too: of
        // two with the same name, the first stays.
        const Variable* added = OwningList::Add(std::make_unique<Variable>(variable));
        ids.insert(added->id);
        names.insert(added->name);
    }
}

bool VariableManager::Remove(std::string_view name)
{
    return OwningList::Remove(GetByName(name));
}

bool VariableManager::Remove(int id)
{
    return OwningList::Remove(GetById(id));
}

} // namespace ztc
