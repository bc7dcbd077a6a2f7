#include "player/core/playback/timer_component_manager.h"

#include "player/core/playback/timer_component.h"
#include "player/core/runtime/page.h"

#include <algorithm>

namespace ztcp {

namespace {

// The clock moves in steps, so a timer is due during a window around its start.
constexpr qint64 kEarliestMs = -50;
constexpr qint64 kLatestMs = 199;

} // namespace

bool CompareTimerLessThan(const TimerInfo& a, const TimerInfo& b)
{
    return a.start() < b.start();
}

TimerComponentManager::TimerComponentManager(Timeline* clock, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
{}

void TimerComponentManager::setPage(Page* page)
{
    if (page == m_page)
        return;

    // A component that pauses or resumes the clock can be the cause of the page change.
    stop();
    for (TimerComponent* component : m_components)
        component->deleteLater();
    m_components.clear();
    m_timers.clear();

    m_page = page;
    if (!page)
        return;
    const TimerList timers = page->timerList();
    for (int i = 0; i < timers.count(); ++i)
        m_timers.push_back(timers.at(i));
    std::sort(m_timers.begin(), m_timers.end(), CompareTimerLessThan);
}

void TimerComponentManager::stop()
{
    for (TimerComponent* component : m_components)
        component->stop();
}

void TimerComponentManager::seek(qint64 pageTime)
{
    stop();
    for (TimerInfo& timer : m_timers)
        timer.setExecuted(timer.start() <= pageTime);
}

void TimerComponentManager::tick(qint64 pageTime)
{
    for (auto timer = m_timers.rbegin(); timer != m_timers.rend(); ++timer) {
        const qint64 sinceStart = pageTime - timer->start();
        if (sinceStart < kEarliestMs || sinceStart > kLatestMs) {
            if (TimerComponent* component = componentAt(timer->start()))
                component->stop();
        } else if (!timer->executed()) {
            timer->setExecuted(true);
            fire(*timer);
            return;
        }
    }
}

TimerComponent* TimerComponentManager::componentAt(qint64 start) const
{
    const auto found = std::find_if(m_components.begin(), m_components.end(),
                                    [start](TimerComponent* component) { return component->timer().start() == start; });
    return found == m_components.end() ? nullptr : *found;
}

void TimerComponentManager::fire(TimerInfo timer)
{
    const Page* page = m_page;
    if (timer.isAutoPlaying())
        emit countdownStarted(timer.duration());
    if (page != m_page)
        return;

    TimerComponent* component = componentAt(timer.start());
    if (!component)
        component = m_components.emplace_back(new TimerComponent(m_clock, timer, this));
    component->start();
}

} // namespace ztcp
