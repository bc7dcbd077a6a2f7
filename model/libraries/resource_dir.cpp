/*
 * Keeps a folder's entries in a vector and their res values in a set for membership tests.
 * AddFile, RemoveFile, Clear and assignment change both together, since ContainsFile asks only the
 * set while IndexOf searches only the vector. Usage queries and merges recurse through the
 * sub-folders.
 */
#include "model/libraries/resource_dir.h"

#include "model/sequence.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace ztc {

ResourceDir::ResourceDir(std::string name)
    : LibraryDir(std::move(name))
{}

ResourceDir::ResourceDir(const ResourceDir& other)
    : LibraryDir(other)
    , m_files(other.m_files)
    , m_fileIds(other.m_fileIds)
{
    CopySubs(other);
}

ResourceDir& ResourceDir::operator=(const ResourceDir& other)
{
    if (this != &other) {
        SetName(other.GetName());
        SetExpanded(other.IsExpanded());
        m_files = other.m_files;
        m_fileIds = other.m_fileIds;
        // Last, since other may be a folder below this one, which is destroyed once the
        // sub-folders are replaced.
        CopySubs(other);
    }
    return *this;
}

void ResourceDir::Clear()
{
    ClearSubs();
    m_files.clear();
    m_fileIds.clear();
}

bool ResourceDir::IsFile(const std::string& res) const
{
    const int index = IndexOf(res);
    return index >= 0 && m_files[index].kind == ResourceFileKind::File;
}

ResourceFile ResourceDir::GetFile(const std::string& res) const
{
    const int index = IndexOf(res);
    return index >= 0 ? m_files[index] : ResourceFile();
}

bool ResourceDir::AddFile(std::string res, std::string snapshot, std::string tags)
{
    return AddFile(ResourceFile(std::move(res), std::move(snapshot), std::move(tags)));
}

bool ResourceDir::AddFile(ResourceFile file)
{
    // The set decides: a res already present leaves both containers untouched. The insert has to
    // precede the push_back, which moves file.res away.
    if (!m_fileIds.insert(file.res).second)
        return false;
    m_files.push_back(std::move(file));
    return true;
}

bool ResourceDir::UpdateFile(const ResourceFile& file)
{
    const int index = IndexOf(file.res);
    // The entry's res stays equal, so the set needs no change.
    if (index >= 0)
        m_files[index] = file;
    return index >= 0;
}

void ResourceDir::RemoveFile(const std::string& res)
{
    const int index = IndexOf(res);
    if (index < 0)
        return;
    // In this order, because `res` may be the entry's own text.
    m_fileIds.erase(res);
    m_files.erase(m_files.begin() + index);
}

bool ResourceDir::IsResourceUsed(const std::string& id) const
{
    const auto fileUses = [&id](const ResourceFile& file) {
        // The related test is a substring search, so id "12" is also found in "112,5", which
        // CollectUsedIds splits into "112" and "5".
        return file.snapshot == id || (file.kind == ResourceFileKind::File && file.res == id)
               || file.related.find(id) != std::string::npos;
    };
    const auto subUses = [&id](const ResourceDir* sub) { return sub->IsResourceUsed(id); };
    return std::any_of(m_files.begin(), m_files.end(), fileUses)
           || std::any_of(GetSubs().begin(), GetSubs().end(), subUses);
}

void ResourceDir::CollectUsedIds(ResourceIdSet& ids) const
{
    for (const ResourceFile& file : m_files) {
        AddResourceId(ids, file.snapshot);
        if (file.kind == ResourceFileKind::File)
            AddResourceId(ids, file.res);
        std::string_view related = file.related;
        while (!related.empty()) {
            // For "a,b", comma is 1: "a" is added and two characters go. For the remaining "b",
            // find gives npos, which is cut to the length 1, so "b" is added and the view ends up
            // empty.
            const size_t comma = std::min(related.find(','), related.size());
            AddResourceId(ids, std::string(related.substr(0, comma)));
            related.remove_prefix(std::min(comma + 1, related.size()));
        }
    }
    for (const ResourceDir* sub : GetSubs())
        sub->CollectUsedIds(ids);
}

bool ResourceDir::AreSameFiles(ResourceFileKind kind) const
{
    // True for a folder without entries, so an empty sub-folder satisfies ContainsSameSubDir for
    // either kind.
    return std::all_of(m_files.begin(), m_files.end(), [kind](const ResourceFile& file) { return file.kind == kind; });
}

bool ResourceDir::ContainsSameSubDir(ResourceFileKind kind) const
{
    return std::any_of(GetSubs().begin(), GetSubs().end(), [kind](const ResourceDir* sub) {
        return sub->AreSameFiles(kind) || sub->ContainsSameSubDir(kind);
    });
}

void ResourceDir::Merge(const ResourceDir& other)
{
    if (this == &other)
        return;

    MergeSubs(other);
    // AddFile refuses an entry whose res exists here, so this folder's version stays even if the
    // other fields differ.
    for (const ResourceFile& file : other.m_files)
        AddFile(file);
}

int ResourceDir::IndexOf(const std::string& res) const
{
    return sequence::FindIndex(m_files, [&res](const ResourceFile& file) { return file.res == res; });
}

} // namespace ztc
