#pragma once

#include "webapi/error_code.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QTimer;

namespace ztcb {

/// An asynchronous job on the GUI thread. Each run ends with exactly one of `finished()` and `failed()`, and their
/// receivers already see the final state.
class Task : public QObject
{
    Q_OBJECT

public:
    enum class State { Idle = 0, Running = 1, Failed = 2, Finished = 3 };

    /// `timeout` is in milliseconds from `start()`; 0 or less means none. With `autoDelete` the task deletes itself
    /// after it has ended.
    Task(int taskId, bool autoDelete, int timeout, QObject* parent = nullptr);

    int taskId() const { return m_taskId; }
    bool isAutoDelete() const { return m_autoDelete; }
    State state() const { return m_state; }
    bool isRunning() const { return m_state == State::Running; }

    /// Within a group, a higher priority runs earlier. Set it before adding the task.
    int priority() const { return m_priority; }
    void setPriority(int priority) { m_priority = priority; }

    /// The time limit in milliseconds, or -1 when the task never had one.
    int timeout() const;

    /// A line for progress dialogs.
    virtual QString statusMessage() const;
    virtual qint64 elapsedMSecs() const;
    /// The estimated duration of the whole task; 0 when unknown.
    virtual qint64 evaluateTotalMSecs() const;

public slots:
    /// Restarts the countdown with a new limit; 0 or less only stops it.
    void startTimeoutTimer(int timeout);
    void stopTimeoutTimer();
    /// Does nothing while the task runs. The task may end before this returns.
    void start();
    /// Fails a running task with `error_code::kCancelled`.
    void terminate();

signals:
    void aboutToStart();
    void finished();
    void failed(int error, const QString& message);

protected:
    virtual void startImpl() = 0;
    /// Stops the work of a task that is being terminated.
    virtual void terminateImpl();
    /// Stops the work of a task whose time is up. The task then fails with `error_code::kTimeout` unless it has
    /// ended itself.
    virtual void onTimeout();

    /// Emit `finished()` and `failed()`, unless the task has already ended.
    void finish();
    void fail(int error, const QString& message);

private:
    void enterFinalState(State state);
    void expire();

    const int m_taskId;
    const bool m_autoDelete;
    int m_priority = 0;
    State m_state = State::Idle;
    QTimer* m_timeoutTimer = nullptr;
    QElapsedTimer m_runClock;
    qint64 m_lastRunMSecs = 0;
};

} // namespace ztcb
