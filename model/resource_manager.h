#pragma once

#include "model/resource.h"
#include "model/resource_id_set.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ztc {

class Courseware;

/// A table of resources, in byte order of their ids. A pointer to a record stays valid until that record is removed.
class ResourceManager
{
public:
    ResourceManager() = default;
    ResourceManager(const ResourceManager&) = default;
    ResourceManager& operator=(const ResourceManager&) = default;
    virtual ~ResourceManager() = default;

    /// The courseware whose table this is; null for a library.
    const Courseware* GetOwner() const { return m_owner; }
    void SetOwner(const Courseware* owner) { m_owner = owner; }

    const std::string& GetRootDir() const { return m_rootDir; }
    void SetRootDir(std::string dir) { m_rootDir = std::move(dir); }
    const std::string& GetTempDir() const { return m_tempDir; }
    void SetTempDir(std::string dir) { m_tempDir = std::move(dir); }

    int GetCount() const { return static_cast<int>(m_resources.size()); }
    bool Contains(std::string_view id) const { return GetById(id) != nullptr; }
    Resource* GetById(std::string_view id) const;
    Resource* GetByUrl(std::string_view url) const;

    /// Takes linear time; loop over GetAll() instead of over indexes.
    Resource* GetAt(int index) const;
    /// Every record in order. The table may be changed while the result is walked.
    std::vector<Resource*> GetAll() const;

    /// The record of that id, created when there is none.
    Resource* Add(const std::string& id);
    /// Creates or overwrites the record of that id.
    Resource* Add(const std::string& id, std::string_view extension, std::string name, std::string url, int size,
                  std::string tag, std::string type, ResourceLocation location);
    /// Inserts a copy; null, and no change, when the id is taken.
    Resource* Add(const Resource& resource);

    void Remove(std::string_view id);
    void RemoveIf(const std::function<bool(const Resource&)>& matches);
    void Clear() { m_resources.clear(); }

    /// Replaces the records, and keeps the owner and the folders.
    void CopyResources(const ResourceManager& other) { m_resources = other.m_resources; }
    /// Exchanges the records of the two tables; each keeps its owner and its folders.
    void SwapResources(ResourceManager& other) { m_resources.swap(other.m_resources); }

    /// Whether the owner uses the id. With `withGenerated` the pages' media slices count by their generated resource,
    /// otherwise by the referenced one. Walks the whole document; GetUsedIds() answers for many ids at that price.
    bool IsUsed(const std::string& id, bool withGenerated) const { return GetUsedIds(withGenerated).count(id) != 0; }
    ResourceIdSet GetUsedIds(bool withGenerated) const;

    /// Removes the records that are not used, except those of type `keepType`, which may be null.
    void Clean(const char* keepType, bool withGenerated);

    /// The id under which a courseware stores its style library, and the older form of that id.
    static std::string styleLibraryResourceId(const Courseware& courseware);
    static std::string styleLibraryResourceId1(const Courseware& courseware);

private:
    const Courseware* m_owner = nullptr;
    std::string m_rootDir;
    std::string m_tempDir;
    // Like every container of the model, a constant table lends records that can be changed.
    mutable std::map<std::string, Resource, std::less<>> m_resources;
};

} // namespace ztc
