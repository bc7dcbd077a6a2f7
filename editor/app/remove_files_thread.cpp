#include "editor/app/remove_files_thread.h"

#include <QFile>

namespace {

constexpr unsigned long kPauseMicroseconds = 10;

} // namespace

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
        QThread::usleep(kPauseMicroseconds);
    }
    if (!m_stopRequested)
        emit removeFinished();
}
