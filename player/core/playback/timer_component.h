#pragma once

#include "player/core/runtime/timer_list.h"

#include <QObject>
#include <QTimer>

namespace ztcp {

class Timeline;

/// Runs one page timer: it pauses the clock and, where the timer counts down, resumes it afterwards.
class TimerComponent : public QObject
{
    Q_OBJECT

public:
    TimerComponent(Timeline* clock, const TimerInfo& timer, QObject* parent = nullptr);

    const TimerInfo& timer() const { return m_timer; }

    /// Does nothing while it runs.
    void start();
    /// Leaves the clock as it is.
    void stop();

private:
    void onTimeOut();

    Timeline* const m_clock;
    const TimerInfo m_timer;
    QTimer m_countdown{this};
    bool m_running = false;
};

} // namespace ztcp
