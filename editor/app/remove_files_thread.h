#pragma once

#include <QStringList>
#include <QThread>

#include <atomic>
#include <mutex>

/// Deletes a list of files on its own thread, pausing between them so that the disk stays responsive, and deletes
/// itself in its object's thread once its thread has finished. Made with `new`.
///
/// Qt's threads part under locks that the thread sanitizer cannot see in a Qt that is not built for it, so all that
/// the thread does of ours (the run, `removeFinished` as it is emitted, the request for the deletion as the thread
/// finishes) is done under a mutex that the destructor takes too. The thread hears its own `finished` directly for
/// that: a queued connection to it would have Qt read this class's meta-object on the thread after all of these.
class RemoveFilesThread : public QThread
{
    Q_OBJECT

public:
    RemoveFilesThread(const QStringList& files, QObject* parent = nullptr);
    ~RemoveFilesThread() override;

    /// Any thread. The run ends after the file being deleted, without `removeFinished`.
    void requestStop() { m_stopRequested = true; }

    /// The pause between two files, 10 microseconds unless a test that needs a long cleaning sets more.
    static void setPause(unsigned long microseconds) { s_pauseMicroseconds = microseconds; }

signals:
    /// Every file was tried and no stop was requested.
    void removeFinished();

protected:
    void run() override;

private:
    static inline std::atomic<unsigned long> s_pauseMicroseconds{10};

    const QStringList m_files;
    std::atomic<bool> m_stopRequested{false};
    /// Held by what the thread does of ours.
    std::mutex m_threadSide;
};
