#include "player/core/playback/timer_component.h"

#include "player/core/timeline.h"

namespace ztcp {

TimerComponent::TimerComponent(Timeline* clock, const TimerInfo& timer, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_timer(timer)
{
    m_countdown.setTimerType(Qt::PreciseTimer);
    connect(&m_countdown, &QTimer::timeout, this, &TimerComponent::onTimeOut);
}

void TimerComponent::start()
{
    if (m_running)
        return;
    if (m_timer.isAutoPlaying() && m_timer.duration() > 0)
        m_countdown.start(m_timer.duration());
    m_running = true;
    m_clock->pause();
}

void TimerComponent::stop()
{
    m_countdown.stop();
    m_running = false;
}

void TimerComponent::onTimeOut()
{
    stop();
    m_clock->resume();
}

} // namespace ztcp
