#pragma once

#include "model/effects/effect.h"
#include "model/owning_list.h"
#include "model/resource_id_set.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ztc {

/// An element's effects in play order. No two share an id.
class EffectList : private OwningList<Effect>
{
public:
    EffectList() = default;
    EffectList(const EffectList& other);
    EffectList(EffectList&&) = default;
    EffectList& operator=(const EffectList& other);
    EffectList& operator=(EffectList&&) = default;

    using OwningList::begin;
    using OwningList::Clear;
    using OwningList::end;
    using OwningList::GetAt;
    using OwningList::GetCount;
    using OwningList::IndexOf;
    using OwningList::IsEmpty;
    using OwningList::RemoveAt;
    using OwningList::RemoveIf;
    using OwningList::TakeAt;

    std::unique_ptr<EffectList> Clone() const { return std::make_unique<EffectList>(*this); }

    Effect* GetById(int id) const;
    Effect* GetByName(std::string_view name) const;
    bool ExistSupportTextEffect() const;

    /// Appends the effect and gives it back on loan; null, and the effect is dropped, when its id is taken.
    Effect* Add(std::unique_ptr<Effect> effect);
    /// The same for many, in one pass however long the lists are.
    void AddAll(std::vector<std::unique_ptr<Effect>> effects);
    /// Deletes the effect if the list holds it. False only for null.
    bool Remove(const Effect* effect);
    /// Deletes the effects that neither a trigger nor the time line starts.
    void ClearInvalidEffects();

    // Both cover the trees of composite effects.
    bool IsResourceUsed(const std::string& resourceId) const;
    void GetResourceList(ResourceIdSet& ids) const;
};

} // namespace ztc
