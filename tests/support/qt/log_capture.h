#pragma once

#include <QList>
#include <QMutex>
#include <QString>
#include <QtGlobal>

#include <utility>

/// Collects the lines that the code logs while it lives, from any thread.
class LogCapture
{
public:
    LogCapture()
    {
        current = this;
        m_previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            const QMutexLocker lock(&current->m_mutex);
            current->m_lines.append({type, message});
        });
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        current = nullptr;
    }

    /// Whether some line holds the text.
    bool contains(const QString& text) const { return holds(text, false); }
    /// Whether some warning, critical or fatal line holds the text.
    bool warns(const QString& text) const { return holds(text, true); }

private:
    bool holds(const QString& text, bool warningsOnly) const
    {
        const QMutexLocker lock(&m_mutex);
        for (const auto& [type, line] : m_lines) {
            const bool warning = type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg;
            if ((warning || !warningsOnly) && line.contains(text))
                return true;
        }
        return false;
    }

    static inline LogCapture* current = nullptr;
    QtMessageHandler m_previous;
    mutable QMutex m_mutex;
    QList<std::pair<QtMsgType, QString>> m_lines;
};
