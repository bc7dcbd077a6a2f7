#include "player/interaction/effects/variant_effect_component.h"

#include <algorithm>
#include <limits>

namespace ztcp {

void VariantEffectComponent::showStart()
{
    if (!m_animation) {
        m_animation.emplace().setDuration(std::max(duration(), 0));
        initValue(*m_animation);
    }
    showValueAt(0);
}

void VariantEffectComponent::showTime(qint64 ms)
{
    const int cycle = cycleDuration();
    if (effect().repeatCount() < 1) {
        showValueAt(ms);
    } else if (cycle == 0) {
        showValueAt(m_animation->duration());
    } else if (ms == 0 || ms % cycle != 0) {
        repeatSound(ms, cycle);
        showValueAt(ms % cycle);
    }
}

void VariantEffectComponent::showEnd()
{
    showValueAt(m_animation->duration());
}

void VariantEffectComponent::showValueAt(qint64 ms)
{
    m_animation->setCurrentTime(static_cast<int>(std::clamp<qint64>(ms, 0, m_animation->duration())));
    onValueChanged(m_animation->currentValue());
}

int VariantEffectComponent::passDuration() const
{
    return std::clamp(effect().duration(), 0, std::numeric_limits<int>::max() / 2);
}

int VariantEffectComponent::cycleDuration() const
{
    return passDuration() * (effect().isReverse() ? 2 : 1);
}

} // namespace ztcp
