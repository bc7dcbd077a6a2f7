/*
 * Runs one piece of work on a thread that starts paused, and lets another thread pause, resume and
 * stop it through atomic flags and one wake-up event. The work calls Checkpoint() regularly; that
 * is where a pause takes hold and a close is noticed.
 */
#include "media_engine/ztav/movie_engine/jobs/movie_job.h"

#include "media_engine/ztav/movie_engine/movie_trace.h"

#include <utility>

namespace ztav {

bool MovieJob::Open(std::function<bool()> work)
{
    // The flags are set before the thread starts, so the worker finds itself paused and cannot
    // have its own results overwritten.
    m_progress.Reset();
    m_failed = false;
    m_paused = true;
    m_running = true;
    m_opened = true;
    m_thread = PosixThread::Create(
        [this, work = std::move(work)] {
            Run(work);
            return false;
        },
        m_threadName);
    if (m_thread && m_thread->Start())
        return true;
    Close();
    return false;
}

void MovieJob::Close()
{
    m_opened = false;
    // Set before the wake-up, so that a paused worker finds it on waking, and cleared only after
    // the thread is gone.
    m_closing = true;
    Wake();
    if (m_thread && !m_thread->Stop())
        TraceError("%s", m_timeoutTrace);
    m_thread.reset(); // waits for the worker, however long that takes
    m_closing = false;
    m_paused = false;
    m_running = false;
}

void MovieJob::Resume()
{
    m_paused = false;
    Wake();
}

bool MovieJob::Checkpoint(std::int64_t positionMs)
{
    m_progress.Update(positionMs);
    return WaitWhilePaused();
}

bool MovieJob::WaitWhilePaused()
{
    // A loop, because Wake() also serves other events, such as a newly queued picture, and must
    // not end a pause.
    while (m_paused && !m_closing)
        Sleep(Event::kForever);
    return !m_closing;
}

void MovieJob::Run(const std::function<bool()>& work)
{
    // The outcome comes first: whoever sees that the job no longer runs reads its final progress.
    if (WaitWhilePaused() && work())
        m_progress.Finish();
    else
        m_failed = true;
    m_running = false;
}

} // namespace ztav
