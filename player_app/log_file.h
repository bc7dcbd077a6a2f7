#pragma once

#include <QFile>
#include <QMutex>
#include <QString>

/// The library's log lines, one file a run, written from whichever thread logs.
class LogFile
{
public:
    /// Creates "ravinta_<date>_<time>.log" in the folder.
    explicit LogFile(const QString& folder);

    void write(int level, const QString& message);

private:
    QMutex m_mutex;
    QFile m_file;
};
