/*
 * Steps one component from a repeating timer, taking its position from the time elapsed since the
 * start, so late timeouts do not slow the effect down. Once the duration has passed, the timer and
 * the component are stopped.
 */
#include "player/interaction/effects/effect_performer.h"

namespace ztcp {

namespace {

constexpr int kStepMs = 25;

} // namespace

EffectPerformer::EffectPerformer(std::unique_ptr<EffectComponent> component)
    : m_component(std::move(component))
{
    m_component->setDuration(m_component->effect().totalDuration());
    m_timer.setInterval(kStepMs);
    connect(&m_timer, &QTimer::timeout, this, &EffectPerformer::onTimeout);
}

void EffectPerformer::start()
{
    stop();
    m_sinceStart.start();
    m_timer.start();
    m_component->start(true);
}

void EffectPerformer::stop()
{
    m_timer.stop();
    m_component->stop(true);
}

void EffectPerformer::gotoEnd()
{
    m_timer.stop();
    m_component->gotoEnd();
}

void EffectPerformer::restore()
{
    m_timer.stop();
    m_component->restore();
}

void EffectPerformer::onTimeout()
{
    // The calls below may make the owner drop its pointer. This one keeps the object alive until
    // the handler returns.
    const auto keepAlive = weak_from_this().lock();
    if (const qint64 elapsed = m_sinceStart.elapsed(); elapsed <= m_component->duration()) {
        m_component->setCurrentTime(elapsed);
    } else {
        m_timer.stop();
        m_component->stop(false);
    }
}

} // namespace ztcp
