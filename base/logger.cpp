/*
 * Gathers log text in memory and writes it to a file as UTF-8 once enough has built up, with
 * helpers that name log files, format lines and delete old logs. Appending holds m_mutex over both
 * the buffer and the write, while the destructor writes the rest without it.
 */
#include "base/logger.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace ztcb {

namespace {

// Each prefix is ten characters wide, so that what follows lines up.
const char* levelPrefix(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "Debug:    ";
    case QtWarningMsg:
        return "Warning:  ";
    case QtCriticalMsg:
        return "Critical: ";
    case QtFatalMsg:
        return "Fatal:    ";
    default:
        return "Log:      ";
    }
}

} // namespace

Logger::Logger(const QString& filePath, int threshold)
    : m_threshold(threshold)
    , m_file(filePath)
{
    m_file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

Logger::~Logger()
{
    writeBuffer();
}

Logger& Logger::operator<<(const QString& text)
{
    const QMutexLocker lock(&m_mutex);
    m_buffer += text;
    // With a threshold of 10, a text of 6 characters waits; 5 more make 11, and both are written
    // together.
    if (m_buffer.size() >= m_threshold)
        writeBuffer();
    return *this;
}

void Logger::writeBuffer()
{
    // Writing to a closed file makes Qt warn, and the message handler would bring that warning back here.
    if (m_file.isOpen()) {
        m_file.write(m_buffer.toUtf8());
        m_file.flush();
    }
    // Cleared even when the file is not open, so that the buffer cannot grow without end.
    m_buffer.clear();
}

QString Logger::genLogFileName(const QString& prefix)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::c();
    return QStringLiteral("%1_%2_%3.log")
        .arg(prefix, locale.toString(now, u"yyyy_MM_dd"), locale.toString(now, u"hh_mm_ss"));
}

void Logger::clearExpiredLogFiles(const QString& dirPath, int days)
{
    // QDir takes an empty path for the working folder.
    if (dirPath.isEmpty())
        return;

    const QDateTime cutoff = QDateTime::currentDateTime().addDays(-days);
    const QFileInfoList files =
        QDir(dirPath).entryInfoList({QStringLiteral("*.log")}, QDir::Files | QDir::NoSymLinks, QDir::Unsorted);
    for (const QFileInfo& file : files) {
        if (file.lastRead() < cutoff)
            QFile::remove(file.filePath());
    }
}

QString Logger::formatLine(QtMsgType type, const QString& message)
{
    // All three values go into one arg call, so a "%1" inside the message stays as it is.
    return QStringLiteral("%1%2 %3\n")
        .arg(QLatin1String(levelPrefix(type)), QDateTime::currentDateTime().toString(Qt::TextDate), message);
}

} // namespace ztcb
