#pragma once

#include "player/core/runtime/effect.h"

#include <vector>

namespace ztcp {

class Element;

/// An element's effects in the order of their start times. Those that start together keep the author's order.
class EffectList
{
public:
    EffectList() = default;
    explicit EffectList(const Element* element);

    std::vector<Effect>::const_iterator begin() const { return m_effects.begin(); }
    std::vector<Effect>::const_iterator end() const { return m_effects.end(); }
    bool isEmpty() const { return m_effects.empty(); }
    int count() const { return static_cast<int>(m_effects.size()); }
    /// Both answer an empty effect when there is none.
    Effect at(int index) const;
    Effect effectById(int id) const;

    bool existTextFill() const;
    void sortTime();

private:
    std::vector<Effect> m_effects;
};

} // namespace ztcp
