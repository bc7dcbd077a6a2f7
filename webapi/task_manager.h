#pragma once

#include <QList>
#include <QObject>

namespace ztcb {

class Task;

/// A first-come, first-served queue of tasks with a limit on how many run at once. It does not own its tasks.
class TaskManager : public QObject
{
    Q_OBJECT

public:
    explicit TaskManager(QObject* parent = nullptr);
    TaskManager(int maxRunning, QObject* parent);
    ~TaskManager() override;

    int maxRunning() const { return m_maxRunning; }
    int pendingCount() const { return m_pending.size(); }
    /// The running or waiting task with this id, or null.
    Task* task(int taskId) const;

    /// Queues the task; with `startNow` it starts at once, whatever the limit.
    void addTask(Task* task, bool startNow);
    /// Starts waiting tasks while there is room, and tells whether it started any.
    bool startNextTask();
    /// Forgets the task without terminating it.
    void removeTask(Task* task);

    /// Terminates and forgets the running or waiting task with this id, and tells whether there was one.
    bool terminateTask(int taskId);
    void terminateTaskImpl(Task* task);
    void terminateTasks();

private:
    void dropAllTasks();

    const int m_maxRunning;
    QList<Task*> m_pending;
    QList<Task*> m_running;
    /// The task whose `start()` `startNextTask()` is in.
    Task* m_starting = nullptr;
    bool m_terminating = false;
};

} // namespace ztcb
