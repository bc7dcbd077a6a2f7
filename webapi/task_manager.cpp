#include "webapi/task_manager.h"

#include "webapi/task.h"

#include <QPointer>
#include <QScopedValueRollback>

#include <algorithm>
#include <utility>
#include <vector>

namespace ztcb {

TaskManager::TaskManager(QObject* parent)
    : TaskManager(1, parent)
{}

TaskManager::TaskManager(int maxRunning, QObject* parent)
    : QObject(parent)
    , m_maxRunning(std::max(maxRunning, 1))
{}

TaskManager::~TaskManager()
{
    dropAllTasks();
}

Task* TaskManager::task(int taskId) const
{
    for (const QList<Task*>* tasks : {&m_running, &m_pending}) {
        for (Task* task : *tasks) {
            if (task->taskId() == taskId)
                return task;
        }
    }
    return nullptr;
}

void TaskManager::addTask(Task* task, bool startNow)
{
    if (!task || m_pending.contains(task) || m_running.contains(task))
        return;

    const auto remove = [this, task] { removeTask(task); };
    connect(task, &Task::finished, this, remove);
    connect(task, &Task::failed, this, remove);
    connect(task, &QObject::destroyed, this, remove);

    if (startNow) {
        m_running.append(task);
        task->start();
    } else {
        m_pending.append(task);
        startNextTask();
    }
}

bool TaskManager::startNextTask()
{
    const QPointer<TaskManager> alive(this);
    bool started = false;
    while (alive && !m_terminating && !m_pending.isEmpty() && m_running.size() < m_maxRunning) {
        Task* const task = m_pending.takeFirst();
        m_running.append(task);
        Task* const outer = std::exchange(m_starting, task);
        task->start();
        if (alive)
            m_starting = outer;
        started = true;
    }
    return started;
}

void TaskManager::removeTask(Task* task)
{
    const bool wasRunning = m_running.removeOne(task);
    if (!wasRunning && !m_pending.removeOne(task))
        return;

    disconnect(task, nullptr, this, nullptr);
    // The successor of a task that ends inside its start() is left to the loop in startNextTask(), so that a long
    // run of such tasks does not recurse.
    if (wasRunning && task != m_starting)
        startNextTask();
}

bool TaskManager::terminateTask(int taskId)
{
    Task* const found = task(taskId);
    terminateTaskImpl(found);
    return found != nullptr;
}

void TaskManager::terminateTaskImpl(Task* task)
{
    if (!task)
        return;

    if (task->isAutoDelete())
        task->deleteLater();
    // A running task leaves the queue through its failed() signal.
    if (task->isRunning())
        task->terminate();
    else
        removeTask(task);
}

void TaskManager::terminateTasks()
{
    dropAllTasks();
    startNextTask();
}

void TaskManager::dropAllTasks()
{
    const QScopedValueRollback terminating(m_terminating, true);

    // Those who hear of one termination may delete other tasks, or queue new ones, which stay.
    std::vector<QPointer<Task>> tasks(m_pending.crbegin(), m_pending.crend());
    tasks.insert(tasks.end(), m_running.crbegin(), m_running.crend());
    for (Task* task : tasks)
        terminateTaskImpl(task);
}

} // namespace ztcb
