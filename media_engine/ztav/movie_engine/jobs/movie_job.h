#pragma once

#include "media_engine/ztav/movie_engine/records/progress.h"
#include "media_engine/ztav/system_wrappers/event.h"
#include "media_engine/ztav/system_wrappers/posix_thread.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace ztav {

/// The worker thread of a converter, combiner or recorder, with its pause, its stop and its progress.
class MovieJob
{
public:
    /// `timeoutTrace` is written when the worker is slow to stop.
    MovieJob(const char* threadName, const char* timeoutTrace)
        : m_threadName(threadName)
        , m_timeoutTrace(timeoutTrace)
    {}
    ~MovieJob() { Close(); }

    /// Starts the worker, paused. `work` runs once, from the first Resume(), and answers whether it has completed its
    /// file. False if there is no thread for it.
    bool Open(std::function<bool()> work);
    /// Returns when the worker has ended.
    void Close();
    void Pause() { m_paused = true; }
    void Resume();

    bool IsOpened() const { return m_opened; }
    bool IsPaused() const { return m_paused; }
    bool IsRunning() const { return m_running; }
    /// -1 while closed and after a failure.
    double Percent() const { return m_opened && !m_failed ? m_progress.Percent() : -1; }
    /// -1 while closed.
    std::int64_t LeftTimeMs() const { return m_opened ? m_progress.LeftTimeMs() : -1; }

    // For the worker.
    Progress& progress() { return m_progress; }
    /// Notes the progress and waits while the job is paused. False once it is being closed.
    bool Checkpoint(std::int64_t positionMs);
    /// Set while Close() waits for the worker.
    const std::atomic<bool>& closing() const { return m_closing; }
    /// Sleeps until Wake(), Resume() or Close(), but no longer than that.
    void Sleep(std::uint32_t milliseconds) { m_wakeUp.Wait(milliseconds); }
    void Wake() { m_wakeUp.Set(); }

private:
    bool WaitWhilePaused();
    void Run(const std::function<bool()>& work);

    const char* m_threadName;
    const char* m_timeoutTrace;
    std::atomic<bool> m_opened{false};
    std::atomic<bool> m_paused{false};
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_failed{false};
    std::atomic<bool> m_closing{false};
    Event m_wakeUp;
    Progress m_progress;
    std::unique_ptr<PosixThread> m_thread;
};

} // namespace ztav
