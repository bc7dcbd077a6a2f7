#include "webapi/editor/task_group.h"

#include <QPointer>

#include <algorithm>

namespace ztcb {

TaskGroup::TaskGroup(int taskId, bool autoDelete, int timeout, QObject* parent)
    : TaskGroup(taskId, autoDelete, timeout, 1, parent)
{}

TaskGroup::TaskGroup(int taskId, bool autoDelete, int timeout, int maxRunning, QObject* parent)
    : Task(taskId, autoDelete, timeout, parent)
    , m_maxRunning(std::max(maxRunning, 1))
{
    connect(this, &TaskGroup::goon, this, &TaskGroup::startNextTask, Qt::QueuedConnection);
}

TaskGroup::~TaskGroup()
{
    terminateTasks();
}

void TaskGroup::add(Task* task)
{
    if (!task || m_pending.contains(task) || m_running.contains(task))
        return;

    const auto runsLater = [task](const Task* other) { return other->priority() < task->priority(); };
    m_pending.insert(std::find_if(m_pending.begin(), m_pending.end(), runsLater), task);

    connect(task, &Task::finished, this, [this, task] { onTaskEnded(task); });
    connect(task, &Task::failed, this,
            [this, task](int error, const QString& message) { onTaskFailed(task, error, message); });
    connect(task, &QObject::destroyed, this, [this, task] { removeTask(task); });
}

void TaskGroup::removeTask(Task* task)
{
    if (!task)
        return;

    disconnect(task, nullptr, this, nullptr);
    if (m_running.removeOne(task))
        emit goon();
    else
        m_pending.removeOne(task);
}

Task* TaskGroup::currentSubTask() const
{
    return m_running.value(0);
}

void TaskGroup::terminateTasks()
{
    for (QList<Task*>* tasks : {&m_pending, &m_running}) {
        while (!tasks->isEmpty()) {
            Task* const task = tasks->takeFirst();
            disconnect(task, nullptr, this, nullptr);
            if (task->isAutoDelete())
                task->deleteLater();
            task->terminate();
        }
    }
}

QString TaskGroup::statusMessage() const
{
    return m_running.isEmpty() ? m_lastStatus : m_running.first()->statusMessage();
}

qint64 TaskGroup::elapsedMSecs() const
{
    qint64 elapsed = m_endedElapsed;
    for (const Task* task : m_running) {
        if (task->isRunning())
            elapsed += task->elapsedMSecs();
    }
    return elapsed;
}

qint64 TaskGroup::evaluateTotalMSecs() const
{
    qint64 total = m_endedEstimate;
    for (const Task* task : m_pending + m_running)
        total += task->evaluateTotalMSecs();
    return total;
}

void TaskGroup::startImpl()
{
    startNextTask();
}

void TaskGroup::terminateImpl()
{
    terminateTasks();
}

void TaskGroup::startNextTask()
{
    if (!isRunning() || m_running.size() >= m_maxRunning)
        return;

    if (m_pending.isEmpty()) {
        if (m_running.isEmpty())
            finish();
        return;
    }

    Task* const task = m_pending.takeFirst();
    m_running.append(task);

    // Receivers of either step may drop the sub-task or delete the group.
    const QPointer<TaskGroup> alive(this);
    emit subTaskAboutToStart(task->taskId());
    if (alive && m_running.contains(task))
        task->start();
    if (alive && m_running.size() < m_maxRunning)
        emit goon();
}

void TaskGroup::onTaskEnded(Task* task)
{
    m_endedElapsed += task->elapsedMSecs();
    m_endedEstimate += task->evaluateTotalMSecs();
    m_lastStatus = task->statusMessage();
    removeTask(task);
}

void TaskGroup::onTaskFailed(Task* task, int error, const QString& message)
{
    onTaskEnded(task);
    if (m_ignoreFailure)
        return;

    terminateTasks();
    fail(error, message);
}

} // namespace ztcb
