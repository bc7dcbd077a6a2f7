#pragma once

#include <QObject>
#include <QThread>

#include <memory>
#include <mutex>

namespace ztcm {

/// An object with a thread of its own, which the object lives and dies on.
///
/// Qt's threads part under locks that the thread sanitizer cannot see in a Qt that is not built for it, so the two
/// threads also meet under a mutex of ours as the worker goes: what the owner did before is done when the worker is
/// destroyed, and what the worker did is done when the owner goes on.
template <typename Worker>
class WorkerThread
{
public:
    /// Connect what the worker's thread is to hear before `start`.
    explicit WorkerThread(std::unique_ptr<Worker> worker)
        : m_worker(worker.get())
        , m_thread(std::move(worker))
    {}

    /// Does nothing while the thread runs.
    void start() { m_thread.start(); }

    /// Waits for the event that is being handled, and for the worker to go.
    void stop()
    {
        m_thread.requestInterruption();
        m_thread.meet();
        m_thread.quit();
        m_thread.wait();
        m_thread.meet();
    }

    ~WorkerThread() { stop(); }

    Worker* get() const { return m_worker; }
    Worker* operator->() const { return m_worker; }

private:
    class Thread final : public QThread
    {
    public:
        explicit Thread(std::unique_ptr<QObject> worker)
            : m_worker(std::move(worker))
        {
            m_worker->moveToThread(this);
        }

        void meet() { const std::lock_guard lock(m_meeting); }

    private:
        void run() override
        {
            exec();
            meet();
            m_worker.reset();
            meet();
        }

        std::unique_ptr<QObject> m_worker;
        std::mutex m_meeting;
    };

    Worker* const m_worker;
    Thread m_thread;
};

} // namespace ztcm
