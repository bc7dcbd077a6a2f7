/*
 * Collects wrappers for an element's model effects, sorts them by start time and answers look-ups
 * with an empty effect instead of failing.
 */
#include "player/core/runtime/effect_list.h"

#include "model/sequence.h"
#include "player/core/runtime/element.h"
#include <algorithm>

namespace ztcp {

EffectList::EffectList(const Element* element)
{
    for (const ztc::Effect* effect : element->value()->GetEffects())
        m_effects.emplace_back(effect);
    sortTime();
}

Effect EffectList::at(int index) const
{
    return ztc::sequence::HasIndex(m_effects, index) ? m_effects[index] : Effect();
}

Effect EffectList::effectById(int id) const
{
    // A failed search ends in at(), which turns an index outside the list into an empty effect.
    return at(ztc::sequence::FindIndex(m_effects, [id](const Effect& effect) { return effect.id() == id; }));
}

bool EffectList::existTextFill() const
{
    return std::any_of(begin(), end(),
                       [](const Effect& effect) { return effect.effectValue() == ztc::EffectActionType::TextFill; });
}

void EffectList::sortTime()
{
    // Starts of 500, 200 and 500 become 200, 500, 500, with the two equal ones in their old order.
    std::stable_sort(m_effects.begin(), m_effects.end(), sortByTime);
}

} // namespace ztcp
