#pragma once

#include <set>
#include <string>

namespace ztc {

using ResourceIdSet = std::set<std::string>;

/// Which of an object's resources a walk gathers.
enum class ResourceScope {
    /// What playing needs, and what is copied with the object: the answer of `GetResourceList`.
    Needed,
    /// What cleaning must keep, page snapshots and inactive pronunciations included: the ids for which
    /// `IsResourceUsed` is true.
    Referenced,
};

/// Inserts the id unless it is empty.
inline void AddResourceId(ResourceIdSet& ids, const std::string& id)
{
    if (!id.empty())
        ids.insert(id);
}

/// The step that every `MapNewResource` takes for each id it holds.
inline void MapResourceId(std::string& id, const std::string& oldId, const std::string& newId)
{
    if (id == oldId)
        id = newId;
}

} // namespace ztc
