#pragma once

#include "model/libraries/effect_dir.h"
#include "model/resource_manager.h"

namespace ztc {

/// Ready-made composite effects in a tree of folders, and the table of the sounds that they play.
class EffectLibrary : public ResourceManager
{
public:
    /// The sub-folder of the root that holds the shared effects.
    static constexpr const char* kPublishedDirName = "__published__";

    EffectLibrary();

    EffectDir& GetDir() { return m_dir; }
    const EffectDir& GetDir() const { return m_dir; }
    /// Null after `Clear`.
    EffectDir* GetPublishedDir() const { return m_dir.GetSub(kPublishedDirName); }

    /// Adds what the other library has and this one lacks.
    void Merge(const EffectLibrary& other);
    void Clear();
    /// Removes the resources that no effect uses.
    void Clean();

private:
    EffectDir m_dir{"root"};
};

} // namespace ztc
