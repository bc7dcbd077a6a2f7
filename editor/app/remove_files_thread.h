#pragma once

#include <QStringList>
#include <QThread>

#include <atomic>
#include <mutex>

/// Deletes a list of files on its own thread, pausing between them so that the disk stays responsive. `finished`
/// says that the run has ended, after every file or after a stop.
///
/// Qt's threads part under locks that the thread sanitizer cannot see in a Qt that is not built for it, so the run
/// and the destructor also meet under a mutex of ours. The class has no meta-object of its own: Qt reads a sender's
/// as it queues `finished`, after the run, which would be an access of ours left unordered with the destructor.
class RemoveFilesThread : public QThread
{
public:
    RemoveFilesThread(const QStringList& files, QObject* parent = nullptr);
    /// Once the thread has finished.
    ~RemoveFilesThread() override;

    /// Any thread. The run ends after the file being deleted.
    void requestStop() { m_stopRequested = true; }

    /// The pause between two files, 10 microseconds unless a test that needs a long cleaning sets more.
    static void setPause(unsigned long microseconds) { s_pauseMicroseconds = microseconds; }

protected:
    void run() override;

private:
    static inline std::atomic<unsigned long> s_pauseMicroseconds{10};

    const QStringList m_files;
    std::atomic<bool> m_stopRequested{false};
    /// Held by the run.
    std::mutex m_running;
};
