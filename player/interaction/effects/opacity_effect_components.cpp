#include "player/interaction/effects/opacity_effect_components.h"

#include "player/scene/element_item.h"

namespace ztcp {

namespace {

bool isInstant(const Effect& effect)
{
    const ztc::EffectActionType value = effect.effectValue();
    return effect.purpose() == ztc::EffectPurpose::Trigger
           && (value == ztc::EffectActionType::Appear || value == ztc::EffectActionType::Disappear);
}

} // namespace

void FadeInEffectComponent::initValue(QVariantAnimation& animation)
{
    animation.setKeyValues({{0.0, isInstant(effect()) ? alpha() : 0.0}, {1.0, alpha()}});
}

void FadeInEffectComponent::onValueChanged(const QVariant& value)
{
    item()->setOpacity(value.toDouble());
}

void FadeInEffectComponent::showStart()
{
    VariantEffectComponent::showStart();
    if (!isInstant(effect()))
        item()->setOpacity(ElementItem::kHiddenOpacity);
    item()->show();
}

void FadeOutEffectComponent::initValue(QVariantAnimation& animation)
{
    animation.setKeyValues({{0.0, alpha()}, {1.0, isInstant(effect()) ? alpha() : ElementItem::kHiddenOpacity}});
}

void FadeOutEffectComponent::onValueChanged(const QVariant& value)
{
    item()->setOpacity(value.toDouble());
}

void FadeOutEffectComponent::showStart()
{
    VariantEffectComponent::showStart();
    item()->setVisible(!isInstant(effect()));
}

void SparkEffectComponent::initValue(QVariantAnimation& animation)
{
    animation.setDuration(passDuration());
    animation.setKeyValues({{0.0, alpha()}, {0.5, 0.0}, {1.0, alpha()}});
}

void SparkEffectComponent::onValueChanged(const QVariant& value)
{
    item()->setOpacity(value.toDouble());
}

void SparkEffectComponent::undo()
{
    item()->setOpacity(alpha());
}

} // namespace ztcp
