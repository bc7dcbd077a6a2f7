#include "model/libraries/resource_library.h"

namespace ztc {

void ResourceLibrary::Merge(const ResourceLibrary& other)
{
    for (const Resource* resource : other.GetAll())
        Add(*resource);
    m_dir.Merge(other.m_dir);
}

void ResourceLibrary::Clear()
{
    ResourceManager::Clear();
    m_dir.Clear();
}

void ResourceLibrary::Clean()
{
    // One walk of the tree for all records, rather than one per record.
    ResourceIdSet used;
    m_dir.CollectUsedIds(used);
    RemoveIf([&used](const Resource& resource) { return used.count(resource.id) == 0; });
}

} // namespace ztc
