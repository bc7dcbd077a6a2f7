#pragma once

#include "player/interaction/effects/effect_component.h"

#include <QVariantAnimation>

#include <optional>

namespace ztcp {

/// An effect that takes one property of the item through a row of values.
class VariantEffectComponent : public EffectComponent
{
public:
    using EffectComponent::EffectComponent;

protected:
    /// Gives the animation its values and easing, once. It is as long as the component unless this says otherwise.
    virtual void initValue(QVariantAnimation& animation) = 0;
    virtual void onValueChanged(const QVariant& value) = 0;

    void showStart() override;
    void showTime(qint64 ms) override;
    void showEnd() override;

    /// The length of one pass, and that with the way back of an effect that reverses. Never negative.
    int passDuration() const;
    int cycleDuration() const;

private:
    void showValueAt(qint64 ms);

    /// Only interpolates; it is never started.
    std::optional<QVariantAnimation> m_animation;
};

} // namespace ztcp
