#include "editor/app/remove_files_thread.h"

#include <QFile>

RemoveFilesThread::RemoveFilesThread(const QStringList& files, QObject* parent)
    : QThread(parent)
    , m_files(files)
{}

void RemoveFilesThread::run()
{
    for (const QString& path : m_files) {
        QFile::remove(path);
        if (m_stopRequested)
            return;
        QThread::usleep(s_pauseMicroseconds);
    }
    if (!m_stopRequested)
        emit removeFinished();
}
