#include "webapi/task.h"

#include <QPointer>
#include <QTimer>

namespace ztcb {

Task::Task(int taskId, bool autoDelete, int timeout, QObject* parent)
    : QObject(parent)
    , m_taskId(taskId)
    , m_autoDelete(autoDelete)
{
    // These are the first connections, so they run before those of any other receiver.
    connect(this, &Task::finished, this, [this] { enterFinalState(State::Finished); });
    connect(this, &Task::failed, this, [this] { enterFinalState(State::Failed); });
    startTimeoutTimer(timeout);
}

int Task::timeout() const
{
    return m_timeoutTimer ? m_timeoutTimer->interval() : -1;
}

QString Task::statusMessage() const
{
    return {};
}

qint64 Task::elapsedMSecs() const
{
    return isRunning() ? m_runClock.elapsed() : m_lastRunMSecs;
}

qint64 Task::evaluateTotalMSecs() const
{
    return 0;
}

void Task::startTimeoutTimer(int timeout)
{
    stopTimeoutTimer();
    if (timeout <= 0)
        return;

    if (!m_timeoutTimer) {
        m_timeoutTimer = new QTimer(this);
        m_timeoutTimer->setSingleShot(true);
        connect(m_timeoutTimer, &QTimer::timeout, this, &Task::expire);
    }
    m_timeoutTimer->start(timeout);
}

void Task::stopTimeoutTimer()
{
    if (m_timeoutTimer)
        m_timeoutTimer->stop();
}

void Task::start()
{
    if (isRunning())
        return;

    emit aboutToStart();
    m_state = State::Running;
    m_runClock.start();
    if (m_timeoutTimer)
        m_timeoutTimer->start();
    startImpl();
}

void Task::terminate()
{
    if (!isRunning())
        return;

    const QPointer<Task> alive(this);
    terminateImpl();
    if (alive)
        fail(error_code::kCancelled, tr("Cancelled."));
}

void Task::terminateImpl() {}

void Task::onTimeout() {}

void Task::finish()
{
    if (isRunning())
        emit finished();
}

void Task::fail(int error, const QString& message)
{
    if (isRunning())
        emit failed(error, message);
}

void Task::enterFinalState(State state)
{
    if (!isRunning())
        return;

    stopTimeoutTimer();
    m_lastRunMSecs = m_runClock.elapsed();
    m_state = state;
    if (m_autoDelete)
        deleteLater();
}

void Task::expire()
{
    if (!isRunning())
        return;

    const QPointer<Task> alive(this);
    onTimeout();
    if (alive)
        fail(error_code::kTimeout, tr("Timeout"));
}

} // namespace ztcb
