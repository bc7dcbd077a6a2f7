#pragma once

#include "model/libraries/resource_dir.h"
#include "model/resource_manager.h"

namespace ztc {

/// The materials that coursewares share: a tree of folders, and the table of the files that their entries use.
class ResourceLibrary : public ResourceManager
{
public:
    ResourceDir& GetDir() { return m_dir; }
    const ResourceDir& GetDir() const { return m_dir; }

    /// Adds what the other library has and this one lacks.
    void Merge(const ResourceLibrary& other);
    void Clear();
    /// Removes the resources that no entry uses.
    void Clean();

private:
    ResourceDir m_dir{"root"};
};

} // namespace ztc
