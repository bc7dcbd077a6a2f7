// Backing a courseware up to a local folder and restoring it through the main view, with the folder dialogs answered
// as a user answers them.

#include "base/widgets/toast_label.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/undo/layers/add_element_command.h"
#include "editor/undo/undo_stack.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/temporary_home.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

#include <gtest/gtest.h>

namespace {

class BackupRestore : public testing::Test
{
protected:
    BackupRestore() { test_support::newWideCourseware(view); }

    Courseware& courseware() { return *view.currentCoursewareToEdit(); }

    static QString folder(const char* name)
    {
        const QString path = QString::fromStdString((test_support::scratchDir() / name).string());
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }

    /// Chooses `path` in the next folder dialog, or cancels it when the path is empty.
    void chooseFolder(const QString& path)
    {
        answers.answerDialog(
            [path](QDialog& dialog) {
                if (path.isEmpty()) {
                    dialog.reject();
                } else {
                    test_support::choosePath(static_cast<QFileDialog&>(dialog), path);
                    dialog.accept();
                }
                return static_cast<QPushButton*>(nullptr);
            },
            [](QDialog& dialog) { return qobject_cast<QFileDialog*>(&dialog) != nullptr; });
    }

    int elementCount() { return courseware().storyAt(0)->findPageAt(0)->layerAt(0)->elements().size(); }

    undo_stack::Scoped stack;
    test_support::ModalAnswers answers;
    EditorMainView view;
};

TEST_F(BackupRestore, ACopyInAnEmptyFolderComesBack)
{
    Page& page = *courseware().storyAt(0)->findPageAt(0);
    view.pushUndoCommand(new undo_cmds::AddElementCommand(*page.selectionModel()->currentLayerToEdit(), "text"));
    const QString backup = folder("backup");
    ASSERT_TRUE(QDir().mkpath(backup + QStringLiteral("/subfolder"))); // Folders do not count.

    chooseFolder(backup);
    view.backupCourseware();
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_TRUE(QFile::exists(backup + QStringLiteral("/editor.xml")));
    // The notice says where the copy went.
    const auto* toast = view.findChild<ztcb::ToastLabel*>(QStringLiteral("toast"));
    ASSERT_TRUE(toast);
    const QStringList lines = toast->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2) << toast->text().toStdString();
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("/backup"))) << toast->text().toStdString();

    // Another courseware with unsaved work: the restore asks first, as opening another courseware does, and
    // closing the question keeps the work and its steps.
    test_support::newWideCourseware(view);
    EXPECT_EQ(elementCount(), 0);
    for (int count = 0; count < 2; ++count)
        view.pushUndoCommand(
            new undo_cmds::AddElementCommand(*courseware().storyAt(0)->findPageAt(0)->layerAt(0), "text"));
    chooseFolder(backup);
    answers.answerWith([](ztcb::DialogWithButtons& box) {
        box.reject();
        return static_cast<QPushButton*>(nullptr);
    });
    view.restoreCourseware();
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_EQ(answers.titles().last(), QStringLiteral("Velbor"));
    EXPECT_EQ(elementCount(), 2);
    EXPECT_TRUE(view.canUndo());

    // Its Cancel does the same: the work, its steps and its unsaved mark stay as they were.
    const int steps = undo_stack::current()->count();
    bool offeredCancel = false;
    chooseFolder(backup);
    answers.answerWith([&offeredCancel](ztcb::DialogWithButtons& box) {
        QPushButton* cancel = box.getButton(QMessageBox::Cancel);
        offeredCancel = cancel != nullptr;
        if (!cancel)
            box.reject();
        return cancel;
    });
    view.restoreCourseware();
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_TRUE(offeredCancel);
    EXPECT_EQ(elementCount(), 2);
    EXPECT_EQ(undo_stack::current()->count(), steps);
    EXPECT_TRUE(courseware().isModified());

    // Not saving lets the copy's content in, and the old steps go.
    chooseFolder(backup);
    answers.answer(QMessageBox::No);
    view.restoreCourseware();
    EXPECT_TRUE(answers.allAnswered());
    ASSERT_TRUE(test_support::spinUntil([&] { return courseware().storyCount() == 1 && elementCount() == 1; }));
    EXPECT_TRUE(courseware().isModified());
    EXPECT_FALSE(view.canUndo());
}

TEST_F(BackupRestore, AFolderWithFilesIsRefusedAndACancelDoesNothing)
{
    const QString used = folder("used");
    QFile file(used + QStringLiteral("/notes.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    chooseFolder(used);
    answers.answer(QMessageBox::Ok);
    view.backupCourseware();
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_FALSE(QFile::exists(used + QStringLiteral("/editor.xml")));
    EXPECT_TRUE(answers.titles().contains(QStringLiteral("Backup")));

    // A folder without a courseware is no backup.
    chooseFolder(folder("empty"));
    answers.answer(QMessageBox::Ok);
    view.restoreCourseware();
    EXPECT_TRUE(answers.titles().contains(QStringLiteral("Restore")));

    chooseFolder(QString());
    view.backupCourseware();
    chooseFolder(QString());
    view.restoreCourseware();
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_EQ(courseware().storyCount(), 1);
}

} // namespace
