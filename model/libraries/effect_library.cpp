/*
 * Keeps a table of resources beside a tree of effect folders: Merge and Clear treat both, and
 * Clean drops the records whose ids the tree does not list.
 */
#include "model/libraries/effect_library.h"

namespace ztc {

EffectLibrary::EffectLibrary()
{
    m_dir.AddSub(kPublishedDirName);
}

void EffectLibrary::Merge(const EffectLibrary& other)
{
    for (const Resource* resource : other.GetAll())
        Add(*resource);
    m_dir.Merge(other.m_dir);
}

void EffectLibrary::Clear()
{
    ResourceManager::Clear();
    m_dir.Clear();
}

void EffectLibrary::Clean()
{
    ResourceIdSet used;
    m_dir.GetResourceList(used);
    RemoveIf([&used](const Resource& resource) { return used.count(resource.id) == 0; });
}

} // namespace ztc
