#include "editor/app/remove_files_thread.h"

#include <QFile>

RemoveFilesThread::RemoveFilesThread(const QStringList& files, QObject* parent)
    : QThread(parent)
    , m_files(files)
{
    // Called on the thread as it finishes; Qt's own destructor then waits for the rest of its finishing.
    connect(
        this, &QThread::finished, this,
        [this] {
            const std::lock_guard lock(m_threadSide);
            deleteLater();
        },
        Qt::DirectConnection);
}

RemoveFilesThread::~RemoveFilesThread()
{
    const std::lock_guard lock(m_threadSide);
}

void RemoveFilesThread::run()
{
    const std::lock_guard lock(m_threadSide);
    for (const QString& path : m_files) {
        QFile::remove(path);
        if (m_stopRequested)
            return;
        QThread::usleep(s_pauseMicroseconds);
    }
    if (!m_stopRequested)
        emit removeFinished();
}
