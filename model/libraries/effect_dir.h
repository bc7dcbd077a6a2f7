#pragma once

#include "model/effects/composite_effect.h"
#include "model/libraries/library_dir.h"
#include "model/owning_list.h"
#include "model/resource_id_set.h"

#include <memory>
#include <string>
#include <string_view>

namespace ztc {

/// A folder of the effect library.
class EffectDir : public LibraryDir<EffectDir>
{
public:
    explicit EffectDir(std::string name = {});
    EffectDir(const EffectDir& other);
    /// Leaves this folder without a parent, and as expanded as it was.
    EffectDir& operator=(const EffectDir& other);

    /// Removes the sub-folders and the effects.
    void Clear();

    const OwningList<CompositeEffect>& GetEffects() const { return m_effects; }
    int GetEffectCount() const { return m_effects.GetCount(); }
    CompositeEffect* GetEffectAt(int index) const { return m_effects.GetAt(index); }
    int IndexOf(const CompositeEffect* effect) const { return m_effects.IndexOf(effect); }
    bool ContainsEffect(const CompositeEffect* effect) const { return IndexOf(effect) >= 0; }
    bool ContainsEffect(std::string_view name) const;

    /// Appends the effect, even beside one of the same name, and gives it back on loan; null is ignored.
    CompositeEffect* AddEffect(std::unique_ptr<CompositeEffect> effect);
    void RemoveEffect(const CompositeEffect* effect) { m_effects.Remove(effect); }
    void RemoveEffectAt(int index) { m_effects.RemoveAt(index); }

    // Both cover the sub-folders and the effects' trees.
    bool IsResourceUsed(const std::string& resourceId) const;
    void GetResourceList(ResourceIdSet& ids) const;

    /// Adds copies of what the other tree has and this one lacks. An effect that differs in anything is another one.
    void Merge(const EffectDir& other);

private:
    OwningList<CompositeEffect> m_effects;
};

} // namespace ztc
