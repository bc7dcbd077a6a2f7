/*
 * Runs a TaskGroup over scripted sub-tasks that end when the test says so, and checks which are
 * started, in what order and how the group ends. The group announces a sub-task before starting
 * it, which fills the list of starts. Later starts come on turns of the event loop, so the tests
 * let it run before they look.
 */
#include "tests/webapi/task_probes.h"
#include "webapi/editor/function_task.h"
#include "webapi/editor/task_group.h"

#include <QPointer>

#include <gtest/gtest.h>

using namespace ztcb;
using Codes = Outcome::Codes;

namespace {

class TaskGroupTest : public testing::Test
{
protected:
    TaskGroupTest()
    {
        QObject::connect(&group, &TaskGroup::subTaskAboutToStart, [this](int id) { started.append(id); });
    }

    ScriptedTask* add(int id, int priority = 0)
    {
        auto* task = new ScriptedTask(id, true, 0, &group);
        task->setPriority(priority);
        group.add(task);
        return task;
    }

    /// Gives the group more turns than it can use.
    QList<int> settledStarts()
    {
        for (int turn = 0; turn < 10; ++turn)
            test_support::drainEvents();
        return started;
    }

    QList<int> started;
    // The 2 is how many sub-tasks may run at once.
    TaskGroup group{0, false, 0, 2, nullptr};
    Outcome outcome{group};
};

TEST_F(TaskGroupTest, KeepsPriorityAndLimit)
{
    // Equal priorities keep the order of adding, so 0 and 2 go first, then 3 with -50 and last 1
    // with -100.
    ScriptedTask* const tasks[] = {add(0), add(1, -100), add(2), add(3, -50)};
    group.start();
    // start() itself starts one sub-task. The second waits for a turn of the event loop.
    EXPECT_EQ(started, QList{0});
    EXPECT_EQ(settledStarts(), (QList{0, 2}));
    EXPECT_EQ(group.currentSubTask(), tasks[0]);

    tasks[2]->finish();
    EXPECT_EQ(settledStarts(), (QList{0, 2, 3}));
    EXPECT_EQ(group.evaluateTotalMSecs(), 400);
    // A running sub-task that is deleted must give up its place, or 1 would wait for ever.
    delete tasks[0];
    EXPECT_EQ(settledStarts(), (QList{0, 2, 3, 1}));
    EXPECT_EQ(outcome.codes(), Codes{});

    tasks[1]->finish();
    tasks[3]->finish();
    EXPECT_EQ(outcome.await(), kFinishedOnce);
}

TEST_F(TaskGroupTest, FailsOnceWithASubTaskThatFailsInsideItsStart)
{
    Outcome running(*add(0));
    ScriptedTask* failing = add(1);
    failing->whenStarted = [failing] { failing->fail(42, "no"); };
    const QPointer waiting = add(2);

    group.start();
    EXPECT_EQ(settledStarts(), (QList{0, 1}));
    EXPECT_EQ(outcome.codes(), Codes{42});
    EXPECT_EQ(outcome.message, "no");
    // The failure of one terminates the other that runs, and deletes the one still waiting.
    EXPECT_EQ(running.codes(), Codes{1000});
    EXPECT_TRUE(waiting.isNull());
}

TEST_F(TaskGroupTest, CanIgnoreFailures)
{
    group.setIgnoreFailure(true);
    for (ScriptedTask* task : {add(1), add(2), add(3)})
        task->whenStarted = [task] { task->fail(42, {}); };
    group.start();
    EXPECT_EQ(outcome.await(), kFinishedOnce);
    EXPECT_EQ(group.statusMessage(), "3");
}

TEST_F(TaskGroupTest, TerminatedJustBeforeASubTaskNeitherStartsItNorFinishes)
{
    add(0)->whenStarted = [] { ADD_FAILURE(); };
    QObject::connect(&group, &TaskGroup::subTaskAboutToStart, &group, &Task::terminate);
    group.start();
    EXPECT_EQ(outcome.codes(), Codes{1000});
}

TEST_F(TaskGroupTest, AGroupThatHasEndedStartsNothingOnTheTurnsItHadAskedFor)
{
    add(0);
    add(1);
    group.start();
    group.terminate();
    // The turn asked for by start() is still to come and would find this sub-task waiting.
    add(2)->whenStarted = [] { ADD_FAILURE(); };

    EXPECT_EQ(settledStarts(), QList{0});
    EXPECT_EQ(outcome.codes(), Codes{1000});
}

TEST_F(TaskGroupTest, FinishesAtOnceWhenEmptyAndRunsStepsAddedByAStep)
{
    group.start();
    EXPECT_EQ(group.state(), Task::State::Finished);

    bool ran = false;
    group.add(new FunctionTask([&] { group.add(new FunctionTask([&] { ran = true; }, &group)); }, &group));
    group.start();
    // The first end is that of the empty group, the second that of the run with both steps.
    EXPECT_EQ(outcome.await(2), kFinishedOnce + kFinishedOnce);
    EXPECT_TRUE(ran);
}

} // namespace
