#pragma once

#include "player/interaction/effects/opacity_effect_components.h"

#include <QPainterPath>
#include <QPointF>

// The effects that turn, scale and move an item.
namespace ztcp {

class RotateEffectComponent : public VariantEffectComponent
{
public:
    using VariantEffectComponent::VariantEffectComponent;

private:
    void initValue(QVariantAnimation& animation) override;
    void onValueChanged(const QVariant& value) override;
    void undo() override { onValueChanged(0); }
};

/// Swells and settles again; as an exit, it shrinks away.
class ZoomEffectComponent : public VariantEffectComponent
{
public:
    using VariantEffectComponent::VariantEffectComponent;

private:
    bool isExit() const { return effect().type() == ztc::EffectType::Exit; }
    void initValue(QVariantAnimation& animation) override;
    void onValueChanged(const QVariant& value) override;
    void showStart() override;
    void showEnd() override;
    void undo() override;
};

class FadeZoomInEffectComponent : public EffectComponent
{
public:
    FadeZoomInEffectComponent(ElementItem* item, const Effect& effect);

private:
    void showStart() override;
    void showTime(qint64 ms) override;
    void showEnd() override;
    void undo() override;

    FadeInEffectComponent m_fade;
    ZoomEffectComponent m_zoom;
};

/// Moves straight to one point, or along a row of them.
class MoveEffectComponent : public VariantEffectComponent
{
public:
    using VariantEffectComponent::VariantEffectComponent;

private:
    void init() override;
    void initValue(QVariantAnimation& animation) override;
    void onValueChanged(const QVariant& value) override;
    void undo() override;

    QPointF m_origin;
    QVector<QPointF> m_targets;
    QPainterPath m_path;
};

} // namespace ztcp
