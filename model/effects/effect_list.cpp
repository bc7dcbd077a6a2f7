/*
 * Keeps effects in order and guards the rule that ids are distinct when effects are added. A
 * single addition looks the id up in the list, while batches and copies go through a hash set;
 * either way an effect whose id is present is dropped. Questions about text and resources are
 * answered by asking the effects.
 */
#include "model/effects/effect_list.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace ztc {

EffectList::EffectList(const EffectList& other)
    : OwningList()
{
    // Ids can be changed in place, so the source may hold duplicates.
    std::vector<std::unique_ptr<Effect>> copies;
    copies.reserve(other.GetCount());
    for (const Effect* effect : other)
        copies.push_back(effect->Clone());
    // Of source effects with the ids 3, 5, 3 the copy keeps the first two.
    AddAll(std::move(copies));
}

EffectList& EffectList::operator=(const EffectList& other)
{
    // The copy is complete before the move assignment, so a Clone that throws leaves this list as
    // it was.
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

void EffectList::AddAll(std::vector<std::unique_ptr<Effect>> effects)
{
    std::unordered_set<int> ids;
    for (const Effect* held : *this)
        ids.insert(held->id);
    for (std::unique_ptr<Effect>& effect : effects) {
        // `insert` reports false for an id that is held or came earlier in the batch: a list
        // holding 1 and given 1, 2, 2 gains one effect.
        if (effect && ids.insert(effect->id).second)
            OwningList::Add(std::move(effect));
    }
}

bool EffectList::Remove(const Effect* effect)
{
    OwningList::Remove(effect);
    return effect != nullptr;
}

void EffectList::ClearInvalidEffects()
{
    // A trigger's effect may keep a startTime of -1, as it does not start by time.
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
