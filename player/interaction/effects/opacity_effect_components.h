#pragma once

#include "player/interaction/effects/variant_effect_component.h"

// The effects that change how opaque a whole item is.
namespace ztcp {

/// Also plays "appear", which is instant when a trigger starts it.
class FadeInEffectComponent : public VariantEffectComponent
{
public:
    using VariantEffectComponent::VariantEffectComponent;

private:
    void initValue(QVariantAnimation& animation) override;
    void onValueChanged(const QVariant& value) override;
    void showStart() override;
    void showEnd() override { showItem(); }
    void undo() override { hideItem(); }
};

/// Also plays "disappear", which is instant when a trigger starts it.
class FadeOutEffectComponent : public VariantEffectComponent
{
public:
    using VariantEffectComponent::VariantEffectComponent;

private:
    void initValue(QVariantAnimation& animation) override;
    void onValueChanged(const QVariant& value) override;
    void showStart() override;
    void showEnd() override { hideItem(); }
    void undo() override { showItem(); }
};

/// Fades out and in again.
class SparkEffectComponent : public VariantEffectComponent
{
public:
    using VariantEffectComponent::VariantEffectComponent;

private:
    void initValue(QVariantAnimation& animation) override;
    void onValueChanged(const QVariant& value) override;
    void undo() override;
};

} // namespace ztcp
