#pragma once

#include <QDebug>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <mutex>

namespace ztcb {

/// The levels in use. Streams filter nothing, and handlers receive the plain number.
enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Fatal = 4 };

/// The receiver of finished log lines.
struct LogHandler
{
    /// When set, the callback runs only while `context` exists.
    bool hasContext = false;
    QPointer<QObject> context;
    /// Runs on the thread that logged, one call at a time. It must not open a log stream.
    std::function<void(int level, const QString& text)> callback;
};

/// One log line, handed to the installed handler when the stream ends:
///
///     ztcb::logStream(ztcb::LogLevel::Error).debug() << "cannot open" << path;
///
/// Only one stream exists at a time in the process, so nothing that is evaluated while it lives may log.
class LogStream
{
public:
    LogStream(LogStream&& other) noexcept = default;
    ~LogStream();

    /// Writes into the line; it must not outlive the stream.
    QDebug debug() { return QDebug(&m_text); }

private:
    friend LogStream logStream(int level);

    LogStream(int level, LogHandler handler);

    std::unique_lock<std::mutex> m_lock;
    int m_level;
    LogHandler m_handler;
    QString m_text;
};

/// Replaces the process-wide handler. Until one is installed, lines are dropped.
void installLogHandler(LogHandler handler);

LogStream logStream(int level);
LogStream logStream(LogLevel level);

} // namespace ztcb
