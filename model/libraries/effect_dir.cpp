/*
 * Keeps a folder's own effects beside the sub-folders that LibraryDir manages, with searches and
 * merges that run down the tree through the sub-folders' own methods.
 */
#include "model/libraries/effect_dir.h"

#include <algorithm>
#include <utility>

namespace ztc {

EffectDir::EffectDir(std::string name)
    : LibraryDir(std::move(name))
{}

EffectDir::EffectDir(const EffectDir& other)
    : LibraryDir(other)
    , m_effects(other.m_effects)
{
    CopySubs(other);
}

EffectDir& EffectDir::operator=(const EffectDir& other)
{
    if (this != &other) {
        SetName(other.GetName());
        m_effects = other.m_effects;
        // Comes last: other may lie below this folder, and replacing the sub-folders then destroys
        // it.
        CopySubs(other);
    }
    return *this;
}

void EffectDir::Clear()
{
    ClearSubs();
    m_effects.Clear();
}

bool EffectDir::ContainsEffect(std::string_view name) const
{
    return m_effects.Find([name](const CompositeEffect& effect) { return effect.name == name; }) != nullptr;
}

CompositeEffect* EffectDir::AddEffect(std::unique_ptr<CompositeEffect> effect)
{
    return m_effects.Add(std::move(effect));
}

bool EffectDir::IsResourceUsed(const std::string& resourceId) const
{
    // Takes a pointer to either type, so one test serves the sub-folders, which recurse, and the
    // effects.
    const auto uses = [&resourceId](const auto* user) { return user->IsResourceUsed(resourceId); };
    return std::any_of(GetSubs().begin(), GetSubs().end(), uses)
           || std::any_of(m_effects.begin(), m_effects.end(), uses);
}

void EffectDir::GetResourceList(ResourceIdSet& ids) const
{
    for (const EffectDir* sub : GetSubs())
        sub->GetResourceList(ids);
    for (const CompositeEffect* effect : m_effects)
        effect->GetResourceList(ids);
}

void EffectDir::Merge(const EffectDir& other)
{
    if (this == &other)
        return;

    MergeSubs(other);
    for (const CompositeEffect* theirs : other.m_effects) {
        // The search also covers effects added earlier in this loop, so of two with the same
        // stored form in the other folder only the first is copied.
        if (!m_effects.Find([theirs](const CompositeEffect& ours) { return ours.HasSameStoredForm(*theirs); }))
            AddEffect(std::make_unique<CompositeEffect>(*theirs));
    }
}

} // namespace ztc
