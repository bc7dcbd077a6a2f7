#pragma once

#include "webapi/task.h"

#include <QList>

namespace ztcb {

/// A task made of sub-tasks, which it starts by priority, one to a turn of the event loop. It fails with the first
/// sub-task that fails. It does not own its sub-tasks.
class TaskGroup : public Task
{
    Q_OBJECT

public:
    /// Runs one sub-task at a time.
    TaskGroup(int taskId, bool autoDelete, int timeout, QObject* parent);
    TaskGroup(int taskId, bool autoDelete, int timeout, int maxRunning, QObject* parent);
    ~TaskGroup() override;

    /// When set, the group goes on after a failed sub-task and still finishes.
    void setIgnoreFailure(bool ignore) { m_ignoreFailure = ignore; }

    /// Queues a sub-task behind those of the same or a higher priority; allowed while the group runs.
    void add(Task* task);
    /// Forgets a sub-task without terminating it.
    void removeTask(Task* task);
    /// The longest-running sub-task, or null.
    Task* currentSubTask() const;
    /// Drops every sub-task and terminates those that run.
    void terminateTasks();

    QString statusMessage() const override;
    qint64 elapsedMSecs() const override;
    qint64 evaluateTotalMSecs() const override;

signals:
    void subTaskAboutToStart(int task_id);
    /// There may be room for the next sub-task.
    void goon();

protected:
    void startImpl() override;
    void terminateImpl() override;

private:
    void startNextTask();
    void onTaskEnded(Task* task);
    void onTaskFailed(Task* task, int error, const QString& message);

    const int m_maxRunning;
    bool m_ignoreFailure = false;
    QList<Task*> m_pending;
    QList<Task*> m_running;
    qint64 m_endedElapsed = 0;
    qint64 m_endedEstimate = 0;
    QString m_lastStatus;
};

} // namespace ztcb
