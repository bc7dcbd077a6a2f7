#pragma once

#include "model/libraries/library_dir.h"
#include "model/libraries/resource_file.h"
#include "model/resource_id_set.h"

#include <string>
#include <vector>

namespace ztc {

/// A folder of the resource library. No two of its own entries share a `res`.
class ResourceDir : public LibraryDir<ResourceDir>
{
public:
    explicit ResourceDir(std::string name = {});
    ResourceDir(const ResourceDir& other);
    /// Leaves this folder without a parent.
    ResourceDir& operator=(const ResourceDir& other);

    /// Removes the sub-folders and the entries.
    void Clear();

    const std::vector<ResourceFile>& GetFiles() const { return m_files; }
    int GetFileCount() const { return static_cast<int>(m_files.size()); }
    bool ContainsFile(const std::string& res) const { return m_fileIds.count(res) != 0; }
    /// Whether there is such an entry and it is a file rather than a composite material.
    bool IsFile(const std::string& res) const;
    /// A default entry when there is none.
    ResourceFile GetFile(const std::string& res) const;

    // False when the folder already holds that `res`.
    bool AddFile(std::string res, std::string snapshot, std::string tags);
    bool AddFile(ResourceFile file);
    /// Overwrites the entry with the same `res`; false when there is none.
    bool UpdateFile(const ResourceFile& file);
    void RemoveFile(const std::string& res);

    /// Whether an entry here or below has `id` as its file or its snapshot, or anywhere in its `related` text.
    bool IsResourceUsed(const std::string& id) const;
    /// Adds every resource id that an entry here or below uses: its file, its snapshot and each id of its `related`
    /// list, which separates them by commas.
    void CollectUsedIds(ResourceIdSet& ids) const;

    /// Whether this folder holds no entry of another kind.
    bool AreSameFiles(ResourceFileKind kind) const;
    /// Whether that is true of some folder below this one.
    bool ContainsSameSubDir(ResourceFileKind kind) const;

    /// Adds copies of the folders and entries that the other tree has and this one lacks.
    void Merge(const ResourceDir& other);

private:
    int IndexOf(const std::string& res) const;

    std::vector<ResourceFile> m_files;
    ResourceIdSet m_fileIds;
};

} // namespace ztc
