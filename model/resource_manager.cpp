#include "model/resource_manager.h"

#include "model/util.h"

#include <iterator>

namespace ztc {

Resource* ResourceManager::GetById(std::string_view id) const
{
    const auto entry = m_resources.find(id);
    return entry == m_resources.end() ? nullptr : &entry->second;
}

Resource* ResourceManager::GetByUrl(std::string_view url) const
{
    for (auto& [id, resource] : m_resources) {
        if (resource.url == url)
            return &resource;
    }
    return nullptr;
}

Resource* ResourceManager::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? &std::next(m_resources.begin(), index)->second : nullptr;
}

std::vector<Resource*> ResourceManager::GetAll() const
{
    std::vector<Resource*> all;
    all.reserve(m_resources.size());
    for (auto& [id, resource] : m_resources)
        all.push_back(&resource);
    return all;
}

Resource* ResourceManager::Add(const std::string& id)
{
    Resource& resource = m_resources[id];
    resource.id = id;
    return &resource;
}

Resource* ResourceManager::Add(const std::string& id, std::string_view extension, std::string name, std::string url,
                               int size, std::string tag, std::string type, ResourceLocation location)
{
    Resource* resource = Add(id);
    resource->extension = util::ToLower(extension);
    resource->name = std::move(name);
    resource->url = std::move(url);
    resource->size = size;
    resource->tag = std::move(tag);
    resource->type = std::move(type);
    resource->location = location;
    return resource;
}

Resource* ResourceManager::Add(const Resource& resource)
{
    const auto [entry, inserted] = m_resources.try_emplace(resource.id, resource);
    return inserted ? &entry->second : nullptr;
}

void ResourceManager::Remove(std::string_view id)
{
    const auto entry = m_resources.find(id);
    if (entry != m_resources.end())
        m_resources.erase(entry);
}

void ResourceManager::RemoveIf(const std::function<bool(const Resource&)>& matches)
{
    for (auto entry = m_resources.begin(); entry != m_resources.end();)
        entry = matches(entry->second) ? m_resources.erase(entry) : std::next(entry);
}

} // namespace ztc
