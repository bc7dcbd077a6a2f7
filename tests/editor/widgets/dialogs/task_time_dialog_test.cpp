/*
 * Runs TaskTimeDialog with a task whose clock, estimate and end are set by the test, so no real
 * work or waiting is involved. The tests cover the time label, the progress bar and the three ways
 * a task can end: closed by the user, finished or failed. The dialog takes over the task it is
 * given, and therefore no test deletes one.
 */
#include "base/widgets/messagebox.h"
#include "editor/widgets/dialogs/task_time_dialog.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"
#include "webapi/task.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

/// A task whose clock and estimate the test sets.
class ScriptedTask : public ztcb::Task
{
public:
    ScriptedTask()
        : ztcb::Task(0, false, 0)
    {}

    qint64 elapsedMSecs() const override { return elapsed; }
    qint64 evaluateTotalMSecs() const override { return total; }
    using ztcb::Task::fail;
    using ztcb::Task::finish;

    // Both are milliseconds and are read again on every progress step, so a test changes them
    // between steps.
    qint64 elapsed = 0;
    qint64 total = 0;

protected:
    // Starting does no work; the task runs until the test or the dialog ends it.
    void startImpl() override {}
};

QString leftText(const TaskTimeDialog& dialog)
{
    return dialog.findChild<QLabel*>("left")->text();
}

// Counts only visible boxes, since a closed one may still be among the top-level widgets.
int warningsShown()
{
    int shown = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<ztcb::Messagebox*>(window) && window->isVisible())
            ++shown;
    return shown;
}

} // namespace

TEST(TaskTimeDialogTest, TimeLeftReadsInMinutesAndSeconds)
{
    auto* task = new ScriptedTask;
    TaskTimeDialog dialog(task, "Failed.");
    // Fractions of a second are dropped: 83500 ms is 83 s, or 1M23S, and 59999 ms stays at 59S.
    // Below one minute the minutes are left out.
    for (const auto& [ms, text] :
         std::vector<std::pair<qint64, QString>>{{83500, "Left: 1M23S"}, {59999, "Left: 59S"}, {0, "Left: 0S"}}) {
        dialog.updateLeftTime(ms);
        EXPECT_EQ(leftText(dialog), text);
    }
    // As the parent, the dialog also deletes the task.
    EXPECT_EQ(task->parent(), &dialog);
}

TEST(TaskTimeDialogTest, TheBarKeepsItsShareWhenTheEstimateGrows)
{
    auto* task = new ScriptedTask;
    task->total = 10000;
    TaskTimeDialog dialog(task, "Failed.");
    auto* bar = dialog.findChild<QProgressBar*>("progress");
    task->start();
    task->elapsed = 2500;
    // Called by name in place of waiting for the timer, so the function must stay a slot or
    // otherwise invokable.
    QMetaObject::invokeMethod(&dialog, "onProgressTimer");
    EXPECT_EQ(bar->maximum(), 10000);
    EXPECT_EQ(bar->value(), 2500);
    EXPECT_EQ(leftText(dialog), "Left: 7S");

    // The bar stood at 2500 of 10000, a quarter, and a quarter of 20000 is 5000. The 3000 ms
    // elapsed are less than that, so the bar waits there. The time left follows the bar: 20000 -
    // 5000 gives 15S, not 17S.
    task->total = 20000;
    task->elapsed = 3000;
    QMetaObject::invokeMethod(&dialog, "onProgressTimer");
    EXPECT_EQ(bar->value(), 5000);
    EXPECT_EQ(leftText(dialog), "Left: 15S");

    task->elapsed = 25000; // past the estimate: frozen
    QMetaObject::invokeMethod(&dialog, "onProgressTimer");
    EXPECT_EQ(bar->value(), 5000);
}

TEST(TaskTimeDialogTest, ClosingCancelsTheTaskWithoutAWarning)
{
    auto* task = new ScriptedTask;
    // Turns null when the task is deleted, which shows that closing the dialog also disposes of
    // it.
    QPointer<ScriptedTask> guard(task);
    TaskTimeDialog dialog(task, "Import failed.");
    dialog.show();
    task->start();
    QSignalSpy failed(task, &ztcb::Task::failed);
    dialog.close();
    ASSERT_EQ(failed.count(), 1);
    // Closing ends the task as a failure with code 1000, and this one must not lead to a warning.
    EXPECT_EQ(failed.at(0).at(0).toInt(), 1000);
    test_support::drainEvents();
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(warningsShown(), 0);
}

TEST(TaskTimeDialogTest, AFinishedTaskClosesTheDialogQuietly)
{
    auto* task = new ScriptedTask;
    TaskTimeDialog dialog(task, "Import failed.");
    dialog.show();
    task->start();
    task->finish();
    EXPECT_FALSE(dialog.isVisible());
    // Gives a warning that was put off to the event loop the chance to appear before the count.
    test_support::drainEvents();
    EXPECT_EQ(warningsShown(), 0);
}

TEST(TaskTimeDialogTest, AFailureGivesExactlyOneWarningAfterTheDialogClosed)
{
    QWidget mainWindow;
    mainWindow.show();
    auto* task = new ScriptedTask;
    TaskTimeDialog dialog(task, "Import failed.");
    dialog.setWindowTitle("Add files");
    // The dialog is already closed when the warning appears, so the warning needs another window
    // as its parent.
    dialog.setWarningParent(&mainWindow);
    dialog.show();
    task->start();

    // The warning runs its own event loop; a timer looks at it from inside.
    ztcb::Messagebox* warning = nullptr;
    int seen = 0;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<ztcb::Messagebox*>(window);
            if (!box || !box->isVisible())
                continue;
            // A rejected box is no longer visible and is not counted twice, so a second warning
            // would raise this to 2.
            ++seen;
            warning = box;
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(box->windowTitle(), "Add files");
            EXPECT_EQ(box->parentWidget(), &mainWindow);
            test_support::grab(*box, "task_time_failure");
            // Ends the warning's own event loop; without it the test would hang there.
            box->reject();
        }
    });
    // Must run before fail(), or nothing would be there to close the warning.
    watcher.start(10);
    task->fail(1003, "request failed");
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_TRUE(test_support::spinUntil([&] { return warning != nullptr; }));
    test_support::drainEvents();
    EXPECT_EQ(seen, 1);
}
