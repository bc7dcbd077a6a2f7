/*
 * Checks the life of a single task first, then the manager that queues tasks. The tasks do no work
 * of their own: the tests end them by hand or let a short timeout do it. Order is mostly read from
 * the tasks' states straight after a call, without running an event loop in between.
 */
#include "tests/webapi/task_probes.h"
#include "webapi/task_manager.h"

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace ztcb;
using Codes = Outcome::Codes;

TEST(Task, EndsOncePerRunAndCanRunAgain)
{
    ScriptedTask task;
    Outcome outcome(task);
    const QSignalSpy starts(&task, &Task::aboutToStart);
    // A listener must already find the final state when the signal reaches it.
    QObject::connect(&task, &Task::finished, [&] { EXPECT_EQ(task.state(), Task::State::Finished); });

    // Has no effect, as the task is idle. Of the six calls up to the next start only start() and
    // finish() count, which leaves a single 0 in the list; the second run adds the 1000.
    task.terminate();
    task.start();
    task.start();
    task.finish();
    task.fail(7, {});
    task.terminate();
    EXPECT_EQ(starts.size(), 1);
    EXPECT_EQ(task.timeout(), -1);

    task.start();
    task.terminate();
    EXPECT_EQ(outcome.codes(), (Codes{Outcome::kFinished, 1000}));
    EXPECT_EQ(task.state(), Task::State::Failed);
}

TEST(Task, TimesOutFromItsStartAndDeletesItself)
{
    const QPointer task = new ScriptedTask(0, true, 1);
    // Lets 20 ms pass while the other task, with its limit of 1 ms, is still idle. A limit counted
    // from construction would have run out by then.
    ScriptedTask clock(0, false, 20);
    EXPECT_EQ(runToEnd(clock), Codes{1004});
    ASSERT_EQ(task->state(), Task::State::Idle);

    EXPECT_EQ(runToEnd(*task), Codes{1004});
    EXPECT_TRUE(task.isNull());
}

TEST(Task, ThatEndsItselfWhileBeingStoppedDoesNotFailAgain)
{
    ScriptedTask task(0, false, 1);
    // The task fails with 7 from inside its own stop. The 1000 of the termination and the 1004 of
    // the timeout must then be dropped, so the two runs give 7 and 7.
    task.whenStopped = [&] { task.fail(7, {}); };
    Outcome outcome(task);
    task.start();
    task.terminate();
    task.start();
    EXPECT_EQ(outcome.await(2), (Codes{7, 7}));
}

TEST(TaskManager, KeepsItsLimitAndStartsSuccessorsAtOnce)
{
    ScriptedTask first(1), second(2), third(3), waiting(4), urgent(5);
    TaskManager manager(2, nullptr);
    for (Task* task : {&first, &second, &third, &waiting})
        manager.addTask(task, false);
    EXPECT_FALSE(third.isRunning());
    second.finish();
    EXPECT_TRUE(third.isRunning());
    // Starts although first and third already fill the limit of two.
    manager.addTask(&urgent, true);
    EXPECT_TRUE(urgent.isRunning());

    EXPECT_TRUE(manager.terminateTask(4));
    EXPECT_FALSE(manager.terminateTask(4));
    first.finish();
    third.finish();
    // Only urgent is left running, so a slot is free; waiting would have started here had
    // terminateTask() left it in the queue.
    EXPECT_EQ(waiting.state(), Task::State::Idle);
}

TEST(TaskManager, StartsOnlyWhatWasQueuedDuringATermination)
{
    ScriptedTask running, waiting, late;
    TaskManager manager;
    manager.addTask(&running, false);
    manager.addTask(&waiting, false);
    // Adds a task from inside the termination. What was queued before is dropped, while this one
    // must survive and start.
    running.whenStopped = [&] { manager.addTask(&late, false); };

    manager.terminateTasks();
    EXPECT_EQ(running.state(), Task::State::Failed);
    EXPECT_EQ(waiting.state(), Task::State::Idle);
    EXPECT_TRUE(late.isRunning());
}

TEST(TaskManager, DoesNotNestTasksThatEndInsideTheirStart)
{
    ScriptedTask blocker;
    TaskManager manager;
    manager.addTask(&blocker, false);
    int depth = 0;
    QList<int> depths;
    for (int i = 0; i < 3; ++i) {
        auto* task = new ScriptedTask(i, true, 0, &manager);
        task->whenStarted = [&, task] {
            // If a successor were started from inside finish(), the depths would be 1, 2, 3. Three
            // times 1 means that each start has returned before the next begins.
            depths.append(++depth);
            task->finish();
            --depth;
        };
        manager.addTask(task, false);
    }

    blocker.finish();
    EXPECT_EQ(depths, (QList{1, 1, 1}));
}
