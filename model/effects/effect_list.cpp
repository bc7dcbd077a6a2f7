#include "model/effects/effect_list.h"

#include <algorithm>
#include <utility>

namespace ztc {

EffectList::EffectList(const EffectList& other)
    : OwningList()
{
    // Ids can be changed in place, so the source may hold duplicates.
    for (const Effect* effect : other)
        Add(effect->Clone());
}

EffectList& EffectList::operator=(const EffectList& other)
{
    if (this != &other)
        *this = EffectList(other);
    return *this;
}

Effect* EffectList::GetById(int id) const
{
    return Find([id](const Effect& effect) { return effect.id == id; });
}

Effect* EffectList::GetByName(std::string_view name) const
{
    return Find([name](const Effect& effect) { return effect.name == name; });
}

bool EffectList::ExistSupportTextEffect() const
{
    return std::any_of(begin(), end(), [](const Effect* effect) { return effect->IsTextEffect(); });
}

Effect* EffectList::Add(std::unique_ptr<Effect> effect)
{
    return effect && !GetById(effect->id) ? OwningList::Add(std::move(effect)) : nullptr;
}

bool EffectList::Remove(const Effect* effect)
{
    OwningList::Remove(effect);
    return effect != nullptr;
}

void EffectList::ClearInvalidEffects()
{
    RemoveIf([](const Effect& effect) { return effect.purpose == EffectPurpose::Timeline && effect.startTime == -1; });
}

bool EffectList::IsResourceUsed(const std::string& resourceId) const
{
    return std::any_of(begin(), end(),
                       [&resourceId](const Effect* effect) { return effect->IsResourceUsed(resourceId); });
}

void EffectList::GetResourceList(ResourceIdSet& ids) const
{
    for (const Effect* effect : *this)
        effect->GetResourceList(ids);
}

} // namespace ztc
