/*
 * Looks up, fills and prunes a table of resource records keyed by id. Pruning takes two steps:
 * GetUsedIds walks the owner's stories for the ids in use, and Clean erases the records outside
 * that set. The owner must therefore be set before Clean runs, since without one the used set is
 * empty and only records of the kept type survive.
 */
#include "model/resource_manager.h"

#include "model/courseware.h"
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
    // Several records may share a url; the one with the lowest id wins.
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
    // An existing record keeps its other fields, because the subscript creates one only when the
    // id is new.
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
    // erase() hands back the next entry, as the iterator to the erased one is no longer valid.
    for (auto entry = m_resources.begin(); entry != m_resources.end();)
        entry = matches(entry->second) ? m_resources.erase(entry) : std::next(entry);
}

ResourceIdSet ResourceManager::GetUsedIds(bool withGenerated) const
{
    ResourceIdSet ids;
    if (!m_owner)
        return ids;

    // For the primary table, recognised by its address, only the generated resources of the
    // stories' own media count; `withGenerated` plays no part.
    if (this == &m_owner->GetPrimaryResources()) {
        for (const Story* story : m_owner->GetStories())
            story->GetPrimaryMedias().GetGeneratedResourceList(ids);
        return ids;
    }

    for (const Story* story : m_owner->GetStories()) {
        for (const PageRef& reference : story->GetPages())
            reference.page->CollectResources(ids, ResourceScope::Referenced, withGenerated);
    }
    m_owner->GetMediaResources().GetResourceList(ids);
    // Added whether or not such a record exists, so that Clean keeps the style library.
    ids.insert(styleLibraryResourceId(*m_owner));
    return ids;
}

void ResourceManager::Clean(const char* keepType, bool withGenerated)
{
    const ResourceIdSet used = GetUsedIds(withGenerated);
    RemoveIf([&](const Resource& resource) {
        // The null test comes first because comparing a string with a null pointer is undefined.
        return !(keepType && resource.type == keepType) && used.count(resource.id) == 0;
    });
}

std::string ResourceManager::styleLibraryResourceId(const Courseware& courseware)
{
    return courseware.GetId() + "_style_library";
}

std::string ResourceManager::styleLibraryResourceId1(const Courseware& courseware)
{
    return courseware.GetId() + "style_library";
}

} // namespace ztc
