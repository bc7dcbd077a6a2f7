// The video template of a new courseware: the guide asks for one video, and the courseware gains its story.

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/editor_view.h"
#include "editor/packaging/dialogs/task_progress_dialog.h"
#include "editor/services/settings/user_settings.h"
#include "editor/undo/undo_stack.h"
#include "editor/videomaker/video_courseware_guide_dialog.h"
#include "media/media_engine.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/mainview/without_thumbnails.h"
#include "tests/support/ear.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

using namespace test_support;

namespace {

class VideoTemplate : public testing::Test
{
protected:
    VideoTemplate()
    {
        useSilentOutput();
        EXPECT_TRUE(ztcm::MediaEngine::init({}));
        view.resize(1280, 800);
    }
    ~VideoTemplate() override { ztcm::MediaEngine::uninit(); }

    /// Chooses the video template, then `file` in the guide's file dialog, and confirms; `beforeConfirm` runs just
    /// before.
    void chooseVideo(
        const QString& file, bool package, std::function<void()> beforeConfirm = [] {})
    {
        const auto isGuide = [](QDialog& dialog) { return qobject_cast<VideoCoursewareGuideDialog*>(&dialog); };
        answers.press(QStringLiteral("video_temp"));
        answers.press(QStringLiteral("create"));
        answers.answerDialog(
            [package](QDialog& dialog) {
                dialog.findChild<QCheckBox*>("package_check")->setChecked(package);
                // The file dialog that the button opens is answered by the same timer, which does not run again
                // inside its own call.
                QTimer::singleShot(0, dialog.findChild<QPushButton*>("video_select"), &QPushButton::click);
                return static_cast<QPushButton*>(nullptr);
            },
            isGuide);
        answers.answerDialog(
            [file](QDialog& dialog) {
                auto& chooser = static_cast<QFileDialog&>(dialog);
                test_support::choosePath(chooser, file);
                QMetaObject::invokeMethod(&chooser, "accept");
                return static_cast<QPushButton*>(nullptr);
            },
            [](QDialog& dialog) { return qobject_cast<QFileDialog*>(&dialog) != nullptr; });
        answers.answerDialog(
            [beforeConfirm](QDialog& dialog) {
                beforeConfirm();
                return dialog.findChild<QPushButton*>("confirm");
            },
            isGuide);
    }

    undo_stack::Scoped stack;
    ModalAnswers answers;
    EditorMainView view;
};

TEST_F(VideoTemplate, TheChosenVideoBecomesTheStoryOfTheNewCourseware)
{
    const QString video = toQString(makeFlashAndBeepClip("lesson.mp4"));
    chooseVideo(video, false);
    view.newCourseware();
    ASSERT_TRUE(answers.allAnswered());
    ASSERT_EQ(view.currentCourseware()->storyCount(), 1);
    const Story& story = *view.currentCourseware()->storyAt(0);
    ASSERT_EQ(story.pageCount(), 2);
    EXPECT_TRUE(story.findPageAt(0)->model()->IsPrimaryFullscreen());
    EXPECT_EQ(story.findPageAt(0)->primaryMedia()->at(0).type(), ztc::MediaType::Video);
    EXPECT_EQ(story.findPageAt(1)->primaryMedia()->at(0).duration(), 5000);
    EXPECT_TRUE(view.editorView()->isVisibleTo(&view));
    EXPECT_EQ(UserSettings::instance()->previousDir, scratchPath());
    // Once shown, the new story is work to save.
    drainEvents();
    EXPECT_TRUE(view.currentCourseware()->isModified());
}

TEST_F(VideoTemplate, TheVideosStoryIsOneStepThatUndoTakesAwayAndRedoGivesBack)
{
    const QString video = toQString(makeFlashAndBeepClip("lesson.mp4"));
    chooseVideo(video, false);
    view.newCourseware();
    ASSERT_TRUE(answers.allAnswered());
    drainEvents();
    const auto xml = [this] { return withoutThumbnails(courseware_util::toEditorXml(*view.currentCourseware())); };
    const QString made = xml();
    ASSERT_EQ(stack.stack().count(), 1) << "the story is the new courseware's one step";

    stack.stack().undo();
    drainEvents();
    EXPECT_EQ(view.currentCourseware()->storyCount(), 0);
    EXPECT_NE(xml(), made);
    stack.stack().redo();
    drainEvents();
    EXPECT_EQ(xml(), made) << "redo gives the same document";
    ASSERT_EQ(view.currentCourseware()->storyCount(), 1);
    EXPECT_EQ(view.currentCourseware()->storyAt(0)->pageCount(), 2);
}

TEST_F(VideoTemplate, AVideoThatIsNotMadeAddsNothingAndIsNotPackaged)
{
    const QString video = toQString(makeFlashAndBeepClip("gone.mp4"));
    // The file goes after the guide took it: the task fails, its failure is shown, nothing is packaged, and the
    // courseware opens as a new one of one empty page.
    chooseVideo(video, true, [video] { QFile::remove(video); });
    answers.answer(QMessageBox::Ok);
    view.newCourseware();
    // The failure's box comes once the progress dialog has gone.
    EXPECT_TRUE(spinUntil([&] { return answers.allAnswered(); }));
    drainEvents();
    ASSERT_EQ(view.currentCourseware()->storyCount(), 1);
    EXPECT_EQ(view.currentCourseware()->storyAt(0)->pageCount(), 1);
    EXPECT_FALSE(view.currentCourseware()->storyAt(0)->findPageAt(0)->primaryMedia()->containsVideo());
    EXPECT_TRUE(view.editorView()->isVisibleTo(&view));
    EXPECT_TRUE(view.findChildren<TaskProgressDialog*>().isEmpty());
}

} // namespace
