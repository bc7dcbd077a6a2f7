/*
 * Gives tests two probes for tasks: one whose start and stop run functions that the test sets, and
 * a recorder that turns the two end signals into one list of codes, with 0 for a finish. The
 * recorder hears only what is signalled after it was built. runToEnd() therefore builds it first,
 * then starts the task and waits for a code.
 */
#pragma once

#include "tests/support/qt/event_loop.h"
#include "webapi/task.h"

#include <QList>
#include <QObject>

#include <functional>

/// A task that does what the test tells it to.
class ScriptedTask : public ztcb::Task
{
public:
    explicit ScriptedTask(int id = 0, bool autoDelete = false, int timeout = 0, QObject* parent = nullptr)
        : Task(id, autoDelete, timeout, parent)
    {}

    using Task::fail;
    using Task::finish;
    QString statusMessage() const override { return QString::number(taskId()); }
    qint64 evaluateTotalMSecs() const override { return 100; }

    // Does nothing by default, so such a task stays running after start() until something ends it.
    std::function<void()> whenStarted = [] {};
    std::function<void()> whenStopped = [] {};

protected:
    void startImpl() override { whenStarted(); }
    void terminateImpl() override { whenStopped(); }
    // Shares whenStopped with terminateImpl(), so one script covers both ways of being stopped.
    void onTimeout() override { whenStopped(); }
};

/// Records every end that a task signals.
class Outcome : public QObject
{
public:
    using Codes = QList<int>;
    static constexpr int kFinished = 0;

    explicit Outcome(ztcb::Task& task)
    {
        connect(&task, &ztcb::Task::finished, this, [this] { m_codes.append(kFinished); });
        connect(&task, &ztcb::Task::failed, this, [this](int code, const QString& text) {
            m_codes.append(code);
            message = text;
        });
    }

    /// The ends so far, after any that are still on their way.
    Codes codes()
    {
        test_support::drainEvents();
        return m_codes;
    }

    Codes await(int count = 1)
    {
        (void)test_support::spinUntil([this, count] { return m_codes.size() >= count; });
        // Drains again after the count is reached, so a surplus end fails the caller's comparison
        // too.
        return codes();
    }

    QString message;

private:
    Codes m_codes;
};

inline Outcome::Codes runToEnd(ztcb::Task& task)
{
    Outcome outcome(task);
    task.start();
    return outcome.await();
}

inline const Outcome::Codes kFinishedOnce{Outcome::kFinished};
