#pragma once

#include <QObject>
#include <QThread>

#include <memory>

namespace ztcm {

/// An object with a thread of its own.
template <typename Worker>
class WorkerThread
{
public:
    explicit WorkerThread(std::unique_ptr<Worker> worker)
        : m_worker(worker.release())
    {
        m_worker->moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
        m_thread.start();
    }

    /// Waits for the event that is being handled. The worker is deleted on its thread.
    ~WorkerThread()
    {
        m_thread.requestInterruption();
        m_thread.quit();
        m_thread.wait();
    }

    Worker* get() const { return m_worker; }
    Worker* operator->() const { return m_worker; }

private:
    QThread m_thread;
    Worker* const m_worker;
};

} // namespace ztcm
