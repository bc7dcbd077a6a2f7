#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <utility>

namespace ztcm {

/// How fast this machine does one kind of job, in the job's own unit of work per millisecond.
class JobSpeed
{
public:
    explicit constexpr JobSpeed(double initial)
        : m_perMs(initial)
    {}

    qint64 costMSecs(qint64 work) const { return static_cast<qint64>(static_cast<double>(work) / m_perMs); }

    void measure(qint64 work, double percentDone, qint64 elapsedMs)
    {
        if (work > 0 && percentDone > 0 && elapsedMs > 0)
            m_perMs = static_cast<double>(work) * percentDone / 100 / static_cast<double>(elapsedMs);
    }

private:
    double m_perMs;
};

/// Looks after a job of the engine at intervals, for as long as the job counts as started.
class JobPoll
{
public:
    /// The progress of a job that is complete; one that has failed answers a negative number.
    static constexpr double kComplete = 100;

    JobPoll(int intervalMs, std::function<void()> poll)
    {
        m_timer.setInterval(intervalMs);
        m_timer.callOnTimeout(std::move(poll));
    }

    void start()
    {
        m_elapsed.start();
        m_timer.start();
    }
    void stop() { m_timer.stop(); }
    bool isStarted() const { return m_timer.isActive(); }
    qint64 elapsedMs() const { return m_elapsed.elapsed(); }

private:
    QTimer m_timer;
    QElapsedTimer m_elapsed;
};

} // namespace ztcm
