#include "player/interaction/effects/wipe_effect_component.h"

#include "player/scene/element_item.h"

namespace ztcp {

void WipeEffectComponent::showStart()
{
    m_wipe = new WipeGraphicsEffect;
    item()->setGraphicsEffect(m_wipe);
    m_wipe->wipe(effect().direction(), effect().duration());
    showItem();
}

void WipeEffectComponent::showTime(qint64 ms)
{
    if (m_wipe)
        m_wipe->setCurrentTime(ms);
}

void WipeEffectComponent::showEnd()
{
    removeWipe();
    showItem();
}

void WipeEffectComponent::removeWipe()
{
    if (m_wipe)
        item()->setGraphicsEffect(nullptr);
}

} // namespace ztcp
