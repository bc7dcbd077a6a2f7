#pragma once

#include <QMutex>
#include <QStringList>
#include <QtGlobal>

/// Collects the lines that the code logs while it lives, from any thread.
class LogCapture
{
public:
    LogCapture()
    {
        current = this;
        m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
            const QMutexLocker lock(&current->m_mutex);
            current->m_lines.append(message);
        });
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        current = nullptr;
    }

    /// Whether some line holds the text.
    bool contains(const QString& text) const
    {
        const QMutexLocker lock(&m_mutex);
        for (const QString& line : m_lines) {
            if (line.contains(text))
                return true;
        }
        return false;
    }

private:
    static inline LogCapture* current = nullptr;
    QtMessageHandler m_previous;
    mutable QMutex m_mutex;
    QStringList m_lines;
};
