/*
 * Opens the log once, at construction; each write then formats its line before it takes the mutex,
 * which covers only the file.
 */
#include "player_app/log_file.h"

#include <QDateTime>
#include <QDir>

LogFile::LogFile(const QString& folder)
{
    QDir().mkpath(folder);
    const QDateTime now = QDateTime::currentDateTime();
    m_file.setFileName(QDir(folder).filePath(
        QStringLiteral("%1_%2_%3.log").arg("ravinta", now.toString("yyyy_MM_dd"), now.toString("hh_mm_ss"))));
    // Append keeps earlier lines when two runs start within one second and share a name.
    m_file.open(QIODevice::Append | QIODevice::Text);
}

void LogFile::write(int level, const QString& message)
{
    const QString line = QStringLiteral("%1 %2 %3\n")
                             .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs))
                             .arg(level)
                             .arg(message);
    const QMutexLocker lock(&m_mutex);
    m_file.write(line.toUtf8());
    // Without this, a crash would lose the lines still buffered.
    m_file.flush();
}
