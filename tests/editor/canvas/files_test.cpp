/*
 * Drives the canvas view's replace and save-as actions on picture element 110 and checks what
 * reaches the undo stack and the disk. The paths that a user would pick are fixed beforehand
 * through ChosenFiles, and the expected message boxes get their answers from ModalAnswers. Both
 * have to be set up before the action runs, because the checks follow it directly. Files live in a
 * temporary folder made anew for each test.
 */
#include "editor/canvas/view/canvas_file_dialogs.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/elements/element.h"
#include "editor/document/resources/resource_manager.h"
#include "model/elements/element_pic.h"
#include "tests/editor/canvas/support/canvas_fixture.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/support/files.h"
#include "tests/support/qt/event_loop.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

using canvas_test::CanvasFixture;

/// Answers the canvas's file dialogs with fixed paths for as long as it lives.
struct ChosenFiles
{
    // The choosers hold copies of the paths, so they do not depend on the caller's strings. They
    // ignore the parent, title and filter arguments.
    ChosenFiles(const QString& open, const QString& save)
    {
        canvas_file_dialogs::setChoosers(
            [open](QWidget*, const QString&, const QString&, const QString&) { return open; },
            [save](QWidget*, const QString&, const QString&) { return save; });
    }
    // The choosers are shared by the whole process, so empty ones are put back to keep these paths
    // out of later tests.
    ~ChosenFiles() { canvas_file_dialogs::setChoosers({}, {}); }
};

// The size must be at least 6, the length of the header. For 3 * 1024 * 1024 + 1 = 3145729 bytes,
// 3145723 zero bytes follow it. The file is flushed and closed when the function returns.
QString fileOfSize(const QDir& dir, const QString& name, qint64 size)
{
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // A GIF header, so that the file counts as a picture; the rest is padding.
    file.write("GIF89a");
    file.write(QByteArray(size - 6, '\0'));
    return file.fileName();
}

/// A file that the user has already, which a save may replace.
QString existingFile(const QDir& dir, const QString& name, const QByteArray& contents)
{
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
    return file.fileName();
}

TEST(CanvasFiles, ATooLargeGifIsRefusedWithItsMessage)
{
    CanvasFixture canvas;
    QTemporaryDir dir;
    // One byte above 3 MiB, the smallest size past that bound.
    const QString gif = fileOfSize(QDir(dir.path()), "big.gif", 3 * 1024 * 1024 + 1);
    ChosenFiles chosen(gif, QString());
    test_support::ModalAnswers answers;
    answers.answer(QMessageBox::Ok);
    canvas.select({110});
    canvas.view().replaceFile(true);
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_EQ(answers.titles(), QStringList({"Replace File"}));
    // A refused file must leave no undo step.
    EXPECT_EQ(canvas.stack().count(), 0);
}

TEST(CanvasFiles, ReplacingAPictureIsOneStep)
{
    CanvasFixture canvas;
    QTemporaryDir dir;
    const QString png = QDir(dir.path()).filePath("new.png");
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(png, "PNG"));
    ChosenFiles chosen(png, QString());
    canvas.select({110});
    // Looks the element and its model up on each call, so it reads the current id after the
    // replacement, the undo and the redo.
    const auto resource = [&canvas] {
        return dynamic_cast<const ztc::ElementPic*>(canvas.element(110).model())->GetResId();
    };
    canvas.view().replaceFile(true);
    ASSERT_EQ(canvas.stack().count(), 1);
    const std::string replaced = resource();
    EXPECT_NE(replaced, "pic-1");
    // Keeping the size, the picture fits into the element's frame, centred in it.
    EXPECT_TRUE(QRect(600, 620, 80, 60).contains(canvas.element(110).rect()));
    EXPECT_EQ(canvas.element(110).rect().center(), QRect(600, 620, 80, 60).center());
    canvas.stack().undo();
    EXPECT_EQ(resource(), "pic-1");
    canvas.stack().redo();
    // Redo has to bring back the very id of the first replacement, not a new one.
    EXPECT_EQ(resource(), replaced);
}

TEST(CanvasFiles, SavingOverAnExistingFileReplacesIt)
{
    CanvasFixture canvas;
    QTemporaryDir dir;
    // The old contents differ from the picture, so equal bytes below prove that the file was
    // overwritten.
    const QString target = existingFile(QDir(dir.path()), "copy.png", "not the picture");
    ChosenFiles chosen(QString(), target);
    canvas.select({110});
    canvas.view().saveAsFile();
    const QString source = canvas.courseware().resourceManager()->resourceLocalFileName("pic-1");
    QFile saved(target);
    QFile original(source);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), original.readAll());
}

TEST(CanvasFiles, ASaveThatCannotCopyKeepsTheFileItWouldReplace)
{
    CanvasFixture canvas;
    QTemporaryDir dir;
    const QString target = existingFile(QDir(dir.path()), "copy.png", "the user's own file");
    // The picture's file is gone from the resource folder.
    ASSERT_TRUE(QFile::remove(canvas.courseware().resourceManager()->resourceLocalFileName("pic-1")));
    ChosenFiles chosen(QString(), target);
    test_support::ModalAnswers answers;
    answers.answer(QMessageBox::Ok);
    canvas.select({110});
    canvas.view().saveAsFile();
    EXPECT_TRUE(answers.allAnswered()) << "the failure is reported";
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // Comparing the bytes also catches a save that empties the target before its copy fails.
    EXPECT_EQ(kept.readAll(), QByteArray("the user's own file"));
}

} // namespace
