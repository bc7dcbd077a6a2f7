#pragma once

#include "player/interaction/effects/effect_component.h"
#include "player/interaction/effects/wipe_graphics_effect.h"

#include <QPointer>

namespace ztcp {

/// Reveals an item from one edge, or sweeps it open like the hand of a clock.
class WipeEffectComponent : public EffectComponent
{
public:
    using EffectComponent::EffectComponent;
    ~WipeEffectComponent() override { removeWipe(); }

private:
    void showStart() override;
    void showTime(qint64 ms) override;
    void showEnd() override;
    void undo() override { hideItem(); }
    void removeWipe();

    /// The item owns it, and another wipe replaces it.
    QPointer<WipeGraphicsEffect> m_wipe;
};

} // namespace ztcp
