#include "base/widgets/messagebox.h"
#include "editor/packaging/dialogs/new_courseware_dialog.h"
#include "editor/packaging/dialogs/task_progress_dialog.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"
#include "webapi/task.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace test_support;

namespace {

/// A task that ends when the test says so, with an estimate of its choosing.
class ManualTask : public ztcb::Task
{
public:
    explicit ManualTask(qint64 estimate, bool failAtStart = false)
        : ztcb::Task(0, false, 0)
        , m_estimate(estimate)
        , m_failAtStart(failAtStart)
    {}

    QString statusMessage() const override { return QStringLiteral("Working..."); }
    qint64 evaluateTotalMSecs() const override { return m_estimate; }
    void end() { finish(); }

    /// Outlives the task, which goes with the dialog that ran it.
    std::shared_ptr<int> terminated = std::make_shared<int>(0);

protected:
    void startImpl() override
    {
        if (m_failAtStart)
            fail(ztcb::error_code::kLocalError, QStringLiteral("Broken from the start."));
    }
    void terminateImpl() override { ++*terminated; }

private:
    const qint64 m_estimate;
    const bool m_failAtStart;
};

ztcb::Messagebox* openMessageBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<ztcb::Messagebox*>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

/// Runs `step` once the dialog's modal loop runs.
void whileShown(std::function<void()> step)
{
    QTimer::singleShot(0, std::move(step));
}

} // namespace

TEST(TaskProgressDialog, ShowsTheTaskAndClosesWhenItFinishes)
{
    ASSERT_TRUE(useEditorStyle());
    auto* task = new ManualTask(300);
    QPointer<TaskProgressDialog> dialog =
        new TaskProgressDialog(*task, "Open Courseware", [] { return QString("2/5"); });
    dialog->resize(400, 176);
    QPointer<ManualTask> alive(task);
    whileShown([&] {
        // The bar starts with at least a second's range, and the close shortcut leaves the dialog up.
        EXPECT_EQ(dialog->findChild<QProgressBar*>("task_progress")->maximum(), TaskProgressDialog::kMinimumRange);
        EXPECT_EQ(dialog->findChild<QLabel*>("status_message")->text(), "Working...");
        EXPECT_EQ(dialog->findChild<QLabel*>("left_message")->text(), "2/5");
        grab(*dialog, "task_progress_dialog");
        QTest::keySequence(dialog, QKeySequence::Close);
        EXPECT_TRUE(dialog->isVisible());
        task->end();
    });
    EXPECT_EQ(dialog->start(), QDialog::Rejected);
    EXPECT_TRUE(spinUntil([&] { return !dialog && !alive; }));
    EXPECT_EQ(openMessageBox(), nullptr);
}

// The window frame draws the title, which the layout does not know of: a window sized by its contents alone was too
// narrow for "Export as video", which its frame cut.
TEST(TaskProgressDialog, OpensWideEnoughForItsTitle)
{
    ASSERT_TRUE(useEditorStyle());
    const QString longTitle = QStringLiteral("Download the narration and the video of every page of this lesson");
    for (const QString& title : {QStringLiteral("Export as video"), longTitle}) {
        auto* task = new ManualTask(300);
        QPointer<TaskProgressDialog> dialog = new TaskProgressDialog(*task, title);
        whileShown([&] {
            QFont bold = dialog->font();
            bold.setBold(true);
            const int titleWidth = QFontMetrics(bold).horizontalAdvance(title);
            EXPECT_GE(dialog->width(), TaskProgressDialog::kDefaultSize.width()) << title.toStdString();
            EXPECT_GE(dialog->height(), TaskProgressDialog::kDefaultSize.height()) << title.toStdString();
            EXPECT_GE(dialog->width() - TaskProgressDialog::kTitleBarControlsWidth, titleWidth) << title.toStdString();
            if (title != longTitle)
                grab(*dialog, "task_progress_dialog_export");
            task->end();
        });
        dialog->start();
        EXPECT_TRUE(spinUntil([&] { return !dialog; }));
    }
}

TEST(TaskProgressDialog, CancelTerminatesTheTaskWithoutAWarning)
{
    // Escape rejects the dialog, which must end the task as the button does rather than drop it unended.
    const std::vector<std::pair<const char*, std::function<void(TaskProgressDialog&)>>> ways{
        {"button",
         [](TaskProgressDialog& dialog) {
             QTest::mouseClick(dialog.findChild<QPushButton*>("normal"), Qt::LeftButton);
         }},
        {"escape", [](TaskProgressDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
    };
    for (const auto& [name, cancel] : ways) {
        SCOPED_TRACE(name);
        auto* task = new ManualTask(5000);
        QPointer<TaskProgressDialog> dialog = new TaskProgressDialog(*task, "Package Courseware");
        int failures = 0;
        QObject::connect(task, &ztcb::Task::failed, [&](int error, const QString&) {
            EXPECT_EQ(error, ztcb::error_code::kCancelled);
            ++failures;
        });
        const std::shared_ptr<int> terminated = task->terminated;
        whileShown([&, cancel = cancel] { cancel(*dialog); });
        dialog->start();
        EXPECT_EQ(*terminated, 1);
        EXPECT_EQ(failures, 1);
        drainEvents();
        EXPECT_EQ(openMessageBox(), nullptr);
        EXPECT_TRUE(spinUntil([&] { return !dialog; }));
    }
}

TEST(TaskProgressDialog, ClosingTheWindowTerminatesTheTask)
{
    auto* task = new ManualTask(5000);
    QPointer<TaskProgressDialog> dialog = new TaskProgressDialog(*task, "Backup");
    whileShown([&] { dialog->close(); });
    dialog->start();
    EXPECT_TRUE(spinUntil([&] { return !dialog; }));
    drainEvents();
    EXPECT_EQ(openMessageBox(), nullptr);
}

TEST(TaskProgressDialog, KeysTypedWhileASaveRunsReachTheTextAfterwards)
{
    QWidget window;
    auto* edit = new QLineEdit(QStringLiteral("0.6.7"), &window);
    window.resize(300, 100);
    ASSERT_TRUE(showAndActivate(window));
    edit->setFocus();
    edit->end(false);
    ASSERT_TRUE(spinUntil([&] { return edit->hasFocus(); }));

    auto* task = new ManualTask(5000);
    QPointer<TaskProgressDialog> dialog = new TaskProgressDialog(*task, "Save Courseware", &window);
    dialog->passTypingBack();
    const std::shared_ptr<int> terminated = task->terminated;
    whileShown([&] {
        ASSERT_TRUE(spinUntil([&] { return QApplication::activeWindow() == dialog; }));
        // Where the window system sends keys: the focused widget of the active window, else the window itself.
        QWidget* receiver = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        QTest::keyClicks(receiver, QStringLiteral(" 0"));
        QTest::keyClick(receiver, Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible()) << "no typed key answers the dialog";
        task->end();
    });
    dialog->start();
    EXPECT_EQ(*terminated, 0);
    EXPECT_TRUE(spinUntil([&] { return edit->text() == QStringLiteral("0.6.7 0"); })) << edit->text().toStdString();
    EXPECT_TRUE(spinUntil([&] { return !dialog; }));
}

TEST(TaskProgressDialog, ATaskThatFailsAtOnceShowsOnlyTheWarning)
{
    auto* task = new ManualTask(100, true);
    QPointer<TaskProgressDialog> dialog = new TaskProgressDialog(*task, "Insert PPT");
    // The box runs a modal loop of its own, which this timer reaches.
    QString shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (ztcb::Messagebox* box = openMessageBox()) {
            shown = box->windowTitle() + ": " + box->findChild<QLabel*>("text_label")->text();
            box->close();
        }
    });
    closer.start(10);
    EXPECT_EQ(dialog->start(), 0);
    EXPECT_TRUE(spinUntil([&] { return !shown.isEmpty() && !dialog; }));
    EXPECT_EQ(shown, "Insert PPT: Broken from the start.");
}

TEST(NewCoursewareDialog, CannotBeLeftWithoutAChoice)
{
    ASSERT_TRUE(useEditorStyle());
    NewCoursewareDialog dialog;
    dialog.resize(502, 292);
    ASSERT_TRUE(showAndActivate(dialog));
    grab(dialog, "new_courseware_dialog");
    QTest::keyClick(&dialog, Qt::Key_Escape);
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.templateIndex(), NewCoursewareDialog::NoTemplate);

    QTest::mouseClick(dialog.findChild<QPushButton*>("create"), Qt::LeftButton);
    EXPECT_EQ(dialog.templateIndex(), NewCoursewareDialog::Ratio16To9);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The chooser opens over the middle of the window behind it, with no window frame: a frame drew an empty strip above
// it, and where the window manager drew none it put the chooser in the screen's corner.
TEST(NewCoursewareDialog, OpensFramelessOverTheMiddleOfItsWindow)
{
    ASSERT_TRUE(useEditorStyle());
    // As the main view opens it, from a view inside the window.
    QWidget window;
    window.setGeometry(160, 140, 1000, 700);
    auto* view = new QWidget(&window);
    view->setGeometry(0, 30, 1000, 670);
    ASSERT_TRUE(showAndActivate(window));
    NewCoursewareDialog dialog(view);
    dialog.resize(502, 292);
    ASSERT_TRUE(showAndActivate(dialog));
    EXPECT_EQ(dialog.windowHandle()->frameMargins(), QMargins());
    // The window manager may map it elsewhere first, and then move it where the dialog asked.
    QPoint offset;
    EXPECT_TRUE(spinUntil([&] {
        offset = dialog.geometry().center() - window.frameGeometry().center();
        return offset.manhattanLength() <= 2;
    })) << "off by "
        << offset.x() << "," << offset.y() << ", at " << dialog.x() << "," << dialog.y();
    EXPECT_TRUE(dialog.screen()->availableGeometry().contains(dialog.geometry()));
    grab(dialog, "new_courseware_dialog_over_window");
}

// Each template's picture has its name under it, whole, in the size that the main view gives the dialog.
TEST(NewCoursewareDialog, NamesEachTemplateUnderItsPicture)
{
    ASSERT_TRUE(useEditorStyle());
    NewCoursewareDialog dialog;
    dialog.resize(502, 292);
    ASSERT_TRUE(showAndActivate(dialog));
    const QRect create = dialog.findChild<QPushButton*>("create")->geometry();
    const struct
    {
        const char* button;
        const char* name;
    } templates[] = {
        {"ratio169", "Landscape pages (16:9)"}, {"ratio916", "Portrait pages (9:16)"}, {"video_temp", "Video lesson"}};
    for (const auto& each : templates) {
        SCOPED_TRACE(each.button);
        const auto* button = dialog.findChild<QPushButton*>(each.button);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), each.name);
        const QRect picture(button->mapTo(&dialog, QPoint(0, 0)), button->size());
        const QLabel* under = nullptr;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            const QRect rect(label->mapTo(&dialog, QPoint(0, 0)), label->size());
            if (label->isVisible() && rect.top() >= picture.bottom() && rect.left() <= picture.center().x()
                && rect.right() >= picture.center().x() && (!under || rect.top() < under->y()))
                under = label;
        }
        ASSERT_NE(under, nullptr);
        EXPECT_EQ(under->text(), each.name);
        EXPECT_LE(under->fontMetrics().horizontalAdvance(under->text()), under->width());
        EXPECT_LT(under->mapTo(&dialog, QPoint(0, under->height())).y(), create.top());
    }
    grab(dialog, "new_courseware_dialog_named");
}

TEST(NewCoursewareDialog, ADoubleClickChoosesThatTemplateAtOnce)
{
    const struct
    {
        const char* button;
        int expected;
    } cases[] = {{"ratio916", NewCoursewareDialog::Ratio9To16}, {"video_temp", NewCoursewareDialog::VideoCourseware}};
    for (const auto& each : cases) {
        NewCoursewareDialog dialog;
        ASSERT_TRUE(showAndActivate(dialog));
        QTest::mouseDClick(dialog.findChild<QPushButton*>(each.button), Qt::LeftButton);
        EXPECT_EQ(dialog.templateIndex(), each.expected) << each.button;
        EXPECT_FALSE(dialog.isVisible());
    }

    // A single click only moves the check mark.
    NewCoursewareDialog dialog;
    ASSERT_TRUE(showAndActivate(dialog));
    QTest::mouseClick(dialog.findChild<QPushButton*>("ratio916"), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    QTest::mouseClick(dialog.findChild<QPushButton*>("create"), Qt::LeftButton);
    EXPECT_EQ(dialog.templateIndex(), NewCoursewareDialog::Ratio9To16);
}
