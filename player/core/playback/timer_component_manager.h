#pragma once

#include "player/core/runtime/timer_list.h"

#include <QObject>

#include <vector>

namespace ztcp {

class Page;
class Timeline;
class TimerComponent;

bool CompareTimerLessThan(const TimerInfo& a, const TimerInfo& b);

/// Fires each timer of the current page once, when playback reaches it. Times count from the start of the page.
class TimerComponentManager : public QObject
{
    Q_OBJECT

public:
    explicit TimerComponentManager(Timeline* clock, QObject* parent = nullptr);

    Page* page() const { return m_page; }
    void setPage(Page* page);

    /// Ends the countdowns without resuming the clock.
    void stop();
    /// The same; then only the timers after `pageTime` are still to fire.
    void seek(qint64 pageTime);
    /// Fires at most one timer.
    void tick(qint64 pageTime);

signals:
    void countdownStarted(qint64 duration);

private:
    /// Timers with the same start share a component.
    TimerComponent* componentAt(qint64 start) const;
    void fire(TimerInfo timer);

    Timeline* const m_clock;
    Page* m_page = nullptr;
    std::vector<TimerInfo> m_timers;
    std::vector<TimerComponent*> m_components;
};

} // namespace ztcp
