#include "editor/canvas/page_view/snapshot_encoder.h"

#include <QThreadPool>

#include <utility>

namespace {

// The pool hands a task to its thread under locks of Qt's own, which the thread sanitizer does not see: through this
// one it sees that the encoder was made before its drain reads it.
std::mutex handOver;

} // namespace

SnapshotEncoder::SnapshotEncoder(QObject* receiver, Done done)
    : m_results(receiver, [done = std::move(done)](Result result) {
        done(result.ticket, result.written, std::move(result.picture));
    })
{}

SnapshotEncoder::~SnapshotEncoder()
{
    std::deque<Job> dropped;
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        dropped.swap(m_jobs);
    }
    // A drain that still waits for a thread, behind others' work, is taken back; one under way sees the stop.
    const bool neverStarted = QThreadPool::globalInstance()->tryTake(&m_drain);
    {
        std::unique_lock lock(m_mutex);
        if (neverStarted)
            m_draining = false;
        m_drained.wait(lock, [this] { return !m_draining; });
    }
    // Written, but not handed to the receiver: their files would stay in the temporary folder.
    for (const Result& result : m_results.takeAll()) {
        if (result.written)
            snapshot_file::discard(*result.written);
    }
}

void SnapshotEncoder::encode(int ticket, QImage picture, const QSize& size)
{
    // The names come from the settings, which are read on this thread. The picture's data is only read from there, and
    // its count of owners is atomic: it needs no copy.
    Job job{ticket, std::move(picture), size, snapshot_file::temporaryNames()};
    bool start = false;
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
        start = !std::exchange(m_draining, true);
    }
    if (start) {
        const std::lock_guard handing(handOver);
        QThreadPool::globalInstance()->start(&m_drain);
    }
}

void SnapshotEncoder::Drain::run()
{
    {
        const std::lock_guard taking(handOver);
    }
    m_encoder.drain();
}

void SnapshotEncoder::drain()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping && !m_jobs.empty()) {
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        std::optional<snapshot_file::Written> written =
            snapshot_file::write(snapshot_file::thumbnail(job.picture, job.size), job.names);
        lock.lock();
        if (m_stopping) {
            if (written)
                snapshot_file::discard(*written);
            break;
        }
        lock.unlock();
        m_results.post({job.ticket, std::move(written), std::move(job.picture)});
        lock.lock();
    }
    // Told under the lock: the destructor goes on only once this has let it go, and nothing here is touched after.
    m_draining = false;
    m_drained.notify_all();
}
