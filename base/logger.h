#pragma once

#include <QFile>
#include <QMutex>
#include <QString>

namespace ztcb {

/// Writes a UTF-8 log file. Any thread may append; a file that cannot be written loses its lines silently.
class Logger
{
public:
    /// Empties the file. Text is held back until it is `threshold` characters long; 0 writes through.
    Logger(const QString& filePath, int threshold);
    /// Writes what was held back. Nobody may be appending any more.
    ~Logger();

    Logger& operator<<(const QString& text);

    /// "<prefix>_<date>_<time>.log" for this moment, without a folder.
    static QString genLogFileName(const QString& prefix);
    /// Removes the folder's "*.log" files that were last read more than `days` days ago.
    static void clearExpiredLogFiles(const QString& dirPath, int days);
    /// The line that stands for a Qt message in a log file: level, time of day, message and line feed.
    static QString formatLine(QtMsgType type, const QString& message);

private:
    Q_DISABLE_COPY_MOVE(Logger)

    void writeBuffer();

    const int m_threshold;
    QFile m_file;
    QString m_buffer;
    QMutex m_mutex;
};

} // namespace ztcb
