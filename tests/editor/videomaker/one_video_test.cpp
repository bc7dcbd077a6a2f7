/*
 * Covers turning a single video into a story of a courseware that is already open: first the guide
 * dialog, which takes or refuses a file, then the task that adds the video page and the summary
 * page. No platform runs here; the fixture supplies the media engine, reset settings and an empty
 * courseware with a local resource folder. The tests of the task compare the number of stories and
 * the files on disk, because a run that fails or is cancelled must add no story and leave no part
 * of a file.
 */
#include "base/widgets/toast_label.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/services/files/file_transport_worker.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/videomaker/make_video_courseware_content_task.h"
#include "editor/videomaker/video_courseware_guide_dialog.h"
#include "media/media_engine.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/services/fresh_settings.h"
#include "tests/editor/videomaker/maker_fixture.h"
#include "tests/support/ear.h"
#include "tests/support/files.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace maker_test;
using namespace test_support;

namespace {

class OneVideo : public testing::Test
{
protected:
    OneVideo()
    {
        useSilentOutput();
        EXPECT_TRUE(ztcm::MediaEngine::init({}));
        resetSettings();
        courseware.setId("open");
        // The task stores its copy under this folder, and the tests look for it there.
        courseware.setResRootDir(courseware_folders::coursewareResDir());
    }
    ~OneVideo() override { ztcm::MediaEngine::uninit(); }

    // Resizing sets the length without writing data, so on a file system with sparse files even 1
    // GiB takes hardly any space. The contents read as zeros and hold no video. The answer is the
    // full path.
    static QString sparseFile(const QString& name, qint64 size)
    {
        QFile file(scratchPath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(size));
        return file.fileName();
    }

    Courseware courseware;
};

TEST_F(OneVideo, TheGuideTakesOnlyAVideoWithinTheLimits)
{
    VideoCoursewareGuideDialog dialog;
    dialog.resize(440, 200);
    ASSERT_TRUE(showAndActivate(dialog));
    // Packaging is chosen from the start, before the user touches the box.
    EXPECT_TRUE(dialog.needPackage());
    // 30 frames a second lies exactly on the limit and must still be taken.
    const QString good = makeVideo("good.mp4", 30);
    const QString tone = toQString(makeTone("tone.mp3"));

    // Each refusal says why in a box of its own, and the choice stays empty.
    ModalAnswers answers;
    // Each file gets as far as the check it is meant for. Exactly 1 GiB passes the size limit and
    // fails only on opening, 31 frames a second is one too many, and the dense video passes with
    // 25 frames but not with its bit rate.
    const struct
    {
        QString file;
        QString message;
    } refused[] = {
        {sparseFile("exactly1GiB.mp4", 1024LL * 1024 * 1024), "Can't open the file, can't import."},
        {makeVideo("fast.mp4", 31),
         "The video frame rate(31) is too high, can't import. The frame rate must be less than 30."},
        {makeDenseVideo("dense.mp4"), "kbps) is too high, can't import. The bit rate must be less than 1572kbps."},
    };
    for (const auto& [file, message] : refused) {
        QString shown;
        // The box is modal and blocks inside select(), so its answer has to be registered before
        // the call. The handler copies the text while the box exists and then names the button to
        // press.
        answers.answerWith([&shown](ztcb::DialogWithButtons& box) {
            shown = box.findChild<QLabel*>("text_label") ? box.findChild<QLabel*>("text_label")->text() : QString();
            return box.getButton(QMessageBox::Ok);
        });
        EXPECT_FALSE(dialog.select(file)) << file.toStdString();
        EXPECT_TRUE(answers.allAnswered());
        EXPECT_TRUE(shown.contains(message)) << shown.toStdString();
        EXPECT_TRUE(dialog.videoPath().isEmpty());
    }
    // Three titles for three files: no refusal opens a second box.
    EXPECT_EQ(answers.titles(), QStringList({"Select video file", "Select video file", "Select video file"}));

    const auto toasts = [&dialog] {
        QStringList texts;
        // The toasts are looked up as children of the dialog at each call, so this also proves
        // that they stand over the guide and not over another window.
        for (const ztcb::ToastLabel* toast : dialog.findChildren<ztcb::ToastLabel*>())
            texts << toast->text();
        return texts;
    };
    // One byte over 1 GiB is refused before it is opened, with a toast over the guide, also while no window is
    // active yet, as right after the file dialog closed.
    QApplication::setActiveWindow(nullptr);
    // The size is 1073741825 bytes, one more than the file of exactly 1 GiB above, which got as
    // far as being opened.
    EXPECT_FALSE(dialog.select(sparseFile("large.mp4", 1024LL * 1024 * 1024 + 1)));
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_EQ(toasts(), QStringList{"Too large video have been selected, please select the video within 1GB."});

    // Confirm asks for a video first.
    dialog.findChild<QPushButton*>("confirm")->click();
    // Without a chosen video the dialog stays open, and the toast says what is missing.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(toasts().contains("Please select media file")) << toasts().join('|').toStdString();

    EXPECT_TRUE(dialog.select(tone)) << "sound alone has no video limits";
    // A new choice replaces the earlier one, so the path is now the video's and no longer the
    // tone's.
    EXPECT_TRUE(dialog.select(good));
    EXPECT_EQ(dialog.videoPath(), good);
    EXPECT_EQ(dialog.findChild<QLineEdit*>("path_edit")->text(), good);
    grab(dialog, "maker_one_video_guide");
    dialog.findChild<QPushButton*>("confirm")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(OneVideo, TheTaskAddsAStoryOfTheVideoAndTheSummary)
{
    const QString video = makeVideo("lesson.mp4", 25, 3);
    auto* task = new MakeVideoCoursewareContentTask(&courseware, video);
    const Outcome outcome = run(*task);
    ASSERT_EQ(outcome.error, 0) << outcome.message.toStdString();
    ASSERT_EQ(courseware.storyCount(), 1);
    // The id is read from the new page and then used to find the copied file and its entry in the
    // resource manager.
    const QString id = courseware.storyAt(0)->findPageAt(0)->primaryMedia()->at(0).refResId();
    expectVideoStory(*courseware.storyAt(0), id, qRound(probeSeconds(video.toStdString()) * 1000));
    EXPECT_TRUE(QFileInfo::exists(courseware.resourceManager()->resourceLocalFileName(id)));
    // The entry's name is the extension alone, not the name of the source file.
    EXPECT_EQ(courseware.resourceManager()->resourceById(id)->name, "mp4");

    // Above the compression limit the video is compressed first; a second story follows the first.
    UserSettings::instance()->videoCompressLimit = 0;
    // With the limit at 0 any file with contents counts as too large, so the same short video now
    // takes the path through compression.
    ASSERT_EQ(run(*new MakeVideoCoursewareContentTask(&courseware, video)).error, 0);
    ASSERT_EQ(courseware.storyCount(), 2);
    // The compressed file keeps the name of its source and stays in this folder after a successful
    // run.
    EXPECT_TRUE(QFileInfo::exists(GlobalSettings::resDir().absoluteFilePath("lesson.mp4")));
    const QString compressed = courseware.storyAt(1)->findPageAt(0)->primaryMedia()->at(0).refResId();
    // Compression changes the contents and with them the id, so the second story has a resource of
    // its own and does not share the first one's.
    EXPECT_NE(compressed, id);

    // A missing file adds nothing.
    const Outcome missing = run(*new MakeVideoCoursewareContentTask(&courseware, scratchPath("none.mp4")));
    EXPECT_EQ(missing.error, ztcb::error_code::kLocalError);
    EXPECT_EQ(missing.message, "Media file is not exist.");
    // The count is still 2 from the runs before.
    EXPECT_EQ(courseware.storyCount(), 2);
}

TEST_F(OneVideo, ACompressionThatIsCancelledOrFailsLeavesNoPartOfItsFile)
{
    UserSettings::instance()->videoCompressLimit = 0;
    // Twenty seconds of video keep the compression busy long enough to be caught in the middle.
    const QString video = makeVideo("long.mp4", 25, 20);
    // This is where the compression writes: the source's name in the resource folder of the
    // settings.
    const QString part = GlobalSettings::resDir().absoluteFilePath("long.mp4");
    auto* task = new MakeVideoCoursewareContentTask(&courseware, video);
    QSignalSpy failed(task, &ztcb::Task::failed);
    task->start();
    // A file that does not exist has size 0 for QFileInfo, so the wait covers both the creation of
    // the file and its first bytes.
    ASSERT_TRUE(spinUntil([&] { return QFileInfo(part).size() > 0; }));
    task->terminate();
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed[0][0].toInt(), ztcb::error_code::kCancelled);
    // The signal comes at once, while the removal of the file is checked only after the pending
    // events have run.
    drainEvents();
    EXPECT_FALSE(QFileInfo::exists(part));
    EXPECT_EQ(courseware.storyCount(), 0);

    // A disk that fills while the video is written fails the run, with nothing of the file left.
    Outcome outcome;
    {
        // The limit of 16384 bytes holds only while this object lives. The block ends it before
        // the checks, so nothing after the run is written under it.
        const FileSizeLimit fullDisk(16 * 1024);
        outcome = run(*new MakeVideoCoursewareContentTask(&courseware, video));
    }
    EXPECT_EQ(outcome.error, ztcb::error_code::kLocalError);
    EXPECT_FALSE(QFileInfo::exists(part));
    EXPECT_EQ(courseware.storyCount(), 0);
}

TEST_F(OneVideo, CancellingDuringTheCopyAddsNothing)
{
    const QString large = sparseFile("large.mp4", 900LL * 1024 * 1024);
    // The limit is raised so that the large file goes straight to the copy; compression would fail
    // on it, as it holds no video.
    UserSettings::instance()->videoCompressLimit = 1024;
    FileTransportWorker::calc_id_speed = 1;
    auto* task = new MakeVideoCoursewareContentTask(&courseware, large);
    QSignalSpy failed(task, &ztcb::Task::failed);
    task->start();
    // The worker replaces the marker 1 with a measured speed, which shows that the file is being
    // hashed when the task is cancelled.
    ASSERT_TRUE(spinUntil([] { return FileTransportWorker::calc_id_speed != 1; }));
    task->terminate();
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed[0][0].toInt(), ztcb::error_code::kCancelled);
    drainEvents();
    EXPECT_EQ(courseware.storyCount(), 0);
    // Both the finished copy and a hidden, unfinished one would be listed here.
    EXPECT_TRUE(
        QDir(courseware_folders::coursewareResDir()).entryList({"*.mp4"}, QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace
