#include "editor/canvas/page_view/snapshot_encoder.h"

#include <utility>

SnapshotEncoder::SnapshotEncoder(QObject* receiver, Done done)
    : m_results(receiver, [done = std::move(done)](
                              Result result) { done(result.ticket, result.written, std::move(result.picture)); })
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
    // Written, but not handed to the receiver: their files would stay in the temporary folder.
    for (const Result& result : m_results.takeAll()) {
        if (result.written)
            snapshot_file::discard(*result.written);
    }
}

void SnapshotEncoder::encode(int ticket, QImage picture, const QSize& size)
{
    // The names come from the settings, which are read on this thread. The picture's data is only read from here, and
    // its count of owners is atomic: it needs no copy.
    Job job{ticket, std::move(picture), size, snapshot_file::temporaryNames()};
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
        std::optional<snapshot_file::Written> written =
            snapshot_file::write(snapshot_file::thumbnail(job.picture, job.size), job.names);
        lock.lock();
        if (m_stopping) {
            if (written)
                snapshot_file::discard(*written);
            return;
        }
        lock.unlock();
        m_results.post({job.ticket, std::move(written), std::move(job.picture)});
    }
}
