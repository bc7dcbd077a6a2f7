#include "player/scene/item_animation.h"

#include <QWidget>

namespace ztcp {

namespace {

constexpr int kLastValue = 1000;
constexpr int kFadeValues = 250;
constexpr int kFullAlpha = 30;

} // namespace

ItemAnimation::ItemAnimation(QWidget* target, const QByteArray& propertyName)
    : m_target(target)
    , m_propertyName(propertyName)
{}

void ItemAnimation::updateCurrentValue(const QVariant& value)
{
    if (!m_target || m_propertyName != "safe_watermark")
        return;

    const int level = std::min(value.toInt(), kLastValue - value.toInt());
    if (level < 0 || level > kFadeValues)
        return;

    const QColor color(0, 0, 0, level * kFullAlpha / kFadeValues);
    const QString sheet = QString("color:%1;").arg(color.name(QColor::HexArgb));
    if (sheet != m_target->styleSheet())
        m_target->setStyleSheet(sheet);
}

void ItemAnimation::updateState(State newState, State)
{
    if (newState == Stopped)
        emit stopped(this);
    else if (newState == Running)
        emit running(this);
}

} // namespace ztcp
