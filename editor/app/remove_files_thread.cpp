#include "editor/app/remove_files_thread.h"

#include <QFile>

RemoveFilesThread::RemoveFilesThread(const QStringList& files, QObject* parent)
    : QThread(parent)
    , m_files(files)
{}

RemoveFilesThread::~RemoveFilesThread()
{
    const std::lock_guard lock(m_running);
}

void RemoveFilesThread::run()
{
    const std::lock_guard lock(m_running);
    for (const QString& path : m_files) {
        QFile::remove(path);
        if (m_stopRequested)
            return;
        QThread::usleep(s_pauseMicroseconds);
    }
}
