#include "editor/canvas/page_view/snapshot_encoder.h"

#include <utility>

SnapshotEncoder::SnapshotEncoder(QObject* receiver, Done done)
    : m_results(receiver, [done = std::move(done)](Result result) { done(result.ticket, result.written); })
    , m_thread([this] { run(); })
{}

SnapshotEncoder::~SnapshotEncoder()
{
    std::deque<Job> dropped;
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        dropped.swap(m_jobs);
    }
    m_wake.notify_one();
    m_thread.join();
}

void SnapshotEncoder::encode(int ticket, const QImage& picture)
{
    // The names come from the settings, which are read on this thread; the picture is the thread's alone from here.
    Job job{ticket, picture.copy(), snapshot_file::temporaryNames()};
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void SnapshotEncoder::run()
{
    for (;;) {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_stopping)
            return;
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        std::optional<snapshot_file::Written> written = snapshot_file::write(job.picture, job.names);
        lock.lock();
        if (m_stopping) {
            if (written)
                snapshot_file::discard(*written);
            return;
        }
        lock.unlock();
        m_results.post({job.ticket, std::move(written)});
    }
}
