#pragma once

#include <QStringList>
#include <QThread>

#include <atomic>

/// Deletes a list of files on its own thread, pausing between them so that the disk stays responsive.
class RemoveFilesThread : public QThread
{
    Q_OBJECT

public:
    RemoveFilesThread(const QStringList& files, QObject* parent = nullptr);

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
};
