#include "player/interaction/effects/transform_effect_components.h"

#include "base/util.h"
#include "player/core/runtime/element.h"
#include "player/scene/element_item.h"

#include <algorithm>
#include <cmath>

namespace ztcp {

namespace {

constexpr double kDesignedScale = 1.0;
constexpr double kEnterPeakScale = 1.1;
constexpr double kEmphasisPeakScale = 1.5;

QPointF truncated(const QPointF& point)
{
    return {std::trunc(point.x()), std::trunc(point.y())};
}

} // namespace

void RotateEffectComponent::initValue(QVariantAnimation& animation)
{
    animation.setDuration(passDuration());
    animation.setKeyValues({{0.0, 0}, {0.5, effect().rotation() / 2}, {1.0, effect().rotation()}});
}

void RotateEffectComponent::onValueChanged(const QVariant& value)
{
    const double angle = effect().direction() == u"clockwise" ? value.toDouble() : -value.toDouble();
    item()->setRotation(item()->element()->rotation() + angle);
}

void ZoomEffectComponent::initValue(QVariantAnimation& animation)
{
    // Not the item's present scale: a zoom that is just ending would leave its size behind for good.
    if (isExit()) {
        animation.setKeyValues({{0.0, kDesignedScale}, {0.5, kDesignedScale / 2}, {0.9, 0.0}, {1.0, 0.0}});
    } else {
        const double peak = effect().type() == ztc::EffectType::Enter ? kEnterPeakScale : kEmphasisPeakScale;
        animation.setKeyValues({{0.0, kDesignedScale}, {0.5, peak}, {1.0, kDesignedScale}});
    }
}

void ZoomEffectComponent::onValueChanged(const QVariant& value)
{
    item()->setScale(value.toDouble());
}

void ZoomEffectComponent::showStart()
{
    VariantEffectComponent::showStart();
    if (isExit())
        showItem();
}

void ZoomEffectComponent::showEnd()
{
    item()->setScale(kDesignedScale);
    if (isExit()) {
        item()->setOpacity(alpha());
        item()->hide();
    }
}

void ZoomEffectComponent::undo()
{
    item()->setScale(kDesignedScale);
    if (isExit())
        showItem();
}

FadeZoomInEffectComponent::FadeZoomInEffectComponent(ElementItem* item, const Effect& effect)
    : EffectComponent(item, effect)
    , m_fade(item, effect)
    , m_zoom(item, effect)
{}

void FadeZoomInEffectComponent::showStart()
{
    m_zoom.setDuration(duration());
    m_zoom.start(false);
    m_fade.setDuration(duration());
    m_fade.start(false);
}

void FadeZoomInEffectComponent::showTime(qint64 ms)
{
    m_zoom.setCurrentTime(ms);
    m_fade.setCurrentTime(ms);
}

void FadeZoomInEffectComponent::showEnd()
{
    m_zoom.stop(true);
    m_fade.stop(true);
}

void FadeZoomInEffectComponent::undo()
{
    m_zoom.restore();
    m_fade.restore();
}

void MoveEffectComponent::init()
{
    const Element& element = *item()->element();
    const QPointF designed = element.rect().topLeft();
    const bool straight = effect().moveType() == ztc::EffectMoveType::Line;
    const bool fromCurrent = straight && effect().beginPosType() == ztc::BeginPosType::Current;
    const bool absolute = straight && effect().endPosType() == ztc::EndPosType::Absolute;

    m_origin = fromCurrent ? truncated(element.currentPos()) : designed;
    m_targets.clear();
    m_path = QPainterPath(m_origin);
    for (int i = 0; i < effect().pointCount(); ++i) {
        m_targets.append((absolute ? QPointF() : designed) + effect().pointAt(i));
        m_path.lineTo(m_targets.last());
    }
}

void MoveEffectComponent::initValue(QVariantAnimation& animation)
{
    animation.setDuration(cycleDuration());
    animation.setEasingCurve(ztcb::util::generateEasingCurve(effect().easingCurve(), effect().isReverse()));
    if (effect().isReverse())
        animation.setKeyValues({{0.0, 0.0}, {0.5, 1.0}, {1.0, 0.0}});
    else
        animation.setKeyValues({{0.0, 0.0}, {1.0, 1.0}});
}

void MoveEffectComponent::onValueChanged(const QVariant& value)
{
    const double progress = std::clamp(value.toDouble(), 0.0, 1.0);
    if (effect().moveType() == ztc::EffectMoveType::Line && !m_targets.isEmpty())
        item()->setPos(truncated(m_origin + (m_targets.first() - m_origin) * progress));
    else if (effect().moveType() == ztc::EffectMoveType::FreePath)
        item()->setPos(m_path.isEmpty() ? m_origin : m_path.pointAtPercent(progress));
}

void MoveEffectComponent::undo()
{
    item()->setPos(m_origin);
}

} // namespace ztcp
