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
    RemoveIf([this](const Resource& resource) { return !m_dir.IsResourceUsed(resource.id); });
}

} // namespace ztc
