/*
 * Runs the task that turns one row of a make list into a courseware against a running platform,
 * and checks the statuses it emits, the row it fills in and what it leaves behind. The fixture's
 * tests put paths into the list, run a task on a row index and read the results back from the same
 * list, since the task works through a pointer to it. Most go through make(), which waits for the
 * end; the tests that cancel or destroy a task start it by hand, because they must step in while
 * it runs. The check of the limits needs no platform and calls the judging function directly.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/packaging/publish/package_courseware_task.h"
#include "editor/services/files/file_transport_worker.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/settings/user_settings.h"
#include "editor/videomaker/make_video_courseware_task.h"
#include "editor/videomaker/video_courseware_make_list.h"
#include "editor/videomaker/video_limits.h"
#include "tests/editor/videomaker/maker_fixture.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "webapi/response.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace maker_test;
using namespace test_support;

namespace {

constexpr int kLibrary = 1;

class MakeTask : public testing::Test
{
protected:
    /// A list of one row per file.
    void load(const QStringList& files)
    {
        // Rows count from 0 in the order of the files, so a test addresses a file by its place in
        // the call.
        list.clear();
        for (const QString& file : files) {
            VideoCoursewareMakeItem item;
            item.mediaPath = file;
            list.append(item);
        }
    }

    /// Runs the row's task and answers the codes of its statuses.
    QList<int> make(int row, Outcome* outcome = nullptr)
    {
        auto task = std::make_unique<MakeVideoCoursewareTask>(&list, row, kLibrary);
        // The spy is attached before the task starts, so a status emitted from within start() is
        // recorded too.
        QSignalSpy statuses(task.get(), &MakeVideoCoursewareTask::statusChanged);
        const Outcome ended = run(*task);
        if (outcome)
            *outcome = ended;
        QList<int> codes;
        for (const QVariantList& status : statuses) {
            // A status carries the row first and its code second; a status for another row fails
            // the test even when the codes are right.
            EXPECT_EQ(status[0].toInt(), row);
            codes.append(status[1].toInt());
        }
        return codes;
    }

    /// The platform's record of the lesson.
    QJsonObject lesson(int number)
    {
        // Lesson 12 is asked for with the body {"coursewareIds":[12]}. If the answer holds no
        // entry, the result is an empty object whose fields read as their defaults.
        const auto reply = session.platform.send("POST", "/api/courseware/courseware/v1/list/query", {},
                                                 QStringLiteral(R"({"coursewareIds":[%1]})").arg(number).toUtf8());
        return reply.data().toArray().at(0).toObject();
    }

    // Tasks are locals of the test bodies, so they are gone before the session takes down the
    // platform, the transport and the account.
    MakerSession session;
    VideoCoursewareMakeList list;
};

TEST(MediaLimits, EachLimitIsAllowedAndOneMoreIsNot)
{
    using video_limits::Verdict;
    // The pairs sit on either side of each limit: 30 frames a second fits and 31 does not, 1572864
    // fits and 1572865 does not. When both are exceeded the frame rate is named, so it is judged
    // first. Without video, even 60 and 9000000 fit.
    const struct
    {
        bool isVideo;
        int frameRate;
        int bitRate;
        Verdict verdict;
    } cases[] = {
        {true, 30, 1572864, Verdict::Fits},           {true, 31, 1000, Verdict::FrameRateTooHigh},
        {true, 25, 1572865, Verdict::BitRateTooHigh}, {true, 31, 1572865, Verdict::FrameRateTooHigh},
        {false, 60, 9000000, Verdict::Fits},
    };
    for (const auto& c : cases)
        EXPECT_EQ(video_limits::judge(c.isVideo, c.frameRate, c.bitRate), c.verdict) << c.frameRate << " " << c.bitRate;
}

TEST_F(MakeTask, ANewVideoBecomesACreatedSavedAndPackagedCourseware)
{
    load({makeVideo("Lesson 1.mp4")});
    // The estimate is kept outside any single task, so it is read before the run to show further
    // down that a finished run has updated it.
    const double estimate = MakeVideoCoursewareTask::estimateMSecsPerByte();
    Outcome outcome;
    EXPECT_EQ(make(0, &outcome), QList<int>({MakeVideoCoursewareTask::Created, MakeVideoCoursewareTask::Done}))
        << outcome.message.toStdString();
    const VideoCoursewareMakeItem& item = *list.at(0);
    // The queries below need a real lesson id, so the test ends here if none was given.
    ASSERT_GT(item.lessonId, 0);
    EXPECT_EQ(item.name, "Lesson 1");
    // The number goes through a 64-bit integer because QJsonValue::toInt() would answer 0 for a
    // value beyond the range of int.
    EXPECT_EQ(item.tyvId, QString::number(lesson(item.lessonId)["tyvId"].toVariant().toLongLong()));
    EXPECT_EQ(lesson(item.lessonId)["packState"].toInt(), VideoCoursewareMakeItem::Packaged);
    EXPECT_NE(MakeVideoCoursewareTask::estimateMSecsPerByte(), estimate);

    // The saved content: a story of the video page and the summary page.
    const QString sign = session.platform.sign(item.tyvId, "EDIT");
    // The request is signed for this courseware's id with "EDIT". Its XML is opened in a fresh
    // Courseware, so the checks below look at what the platform stored and not at objects left in
    // memory.
    const auto content = session.platform.send("GET", "/v5/editor_contents/" + item.tyvId,
                                               test_support::RunningPlatform::signedWith(sign));
    Courseware saved;
    ASSERT_TRUE(courseware_util::openFromXml(saved, content.data()["content"].toString()));
    ASSERT_EQ(saved.storyCount(), 1);
    // The id is taken from the page itself. Its length is checked here, and expectVideoStory then
    // requires the generated id to be the same.
    const QString videoId = saved.storyAt(0)->findPageAt(0)->primaryMedia()->at(0).refResId();
    EXPECT_EQ(videoId.size(), 32) << "the content id";
    // The probed seconds become whole milliseconds, so a clip of 2 seconds is expected to end at
    // about 2000.
    expectVideoStory(*saved.storyAt(0), videoId, qRound(probeSeconds(list.at(0)->mediaPath.toStdString()) * 1000));

    // The same row again reuses its courseware.
    EXPECT_EQ(make(0), QList<int>({MakeVideoCoursewareTask::Done}));
}

TEST_F(MakeTask, VideosThatBreakALimitOrAreMissingFailWithTheirStatus)
{
    // Only paths are stored in the list, which is why text.mp4 can be written after this call. Row
    // 0 has no file, row 1 runs at 31 frames a second, row 2 breaks the bit rate and row 3 is no
    // video at all.
    load({scratchPath("missing.mp4"), makeVideo("fast.mp4", 31), makeDenseVideo("dense.mp4"), scratchPath("text.mp4")});
    {
        QFile text(scratchPath("text.mp4"));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly) && text.write("not a video") > 0);
    }
    Outcome outcome;
    // The missing file is noticed before the courseware is created, so there is a single status
    // and no Created ahead of it.
    EXPECT_EQ(make(0, &outcome), QList<int>({MakeVideoCoursewareTask::MediaMissing}));
    EXPECT_EQ(outcome.error, ztcb::error_code::kLocalError);
    EXPECT_EQ(list.at(0)->lessonId, 0) << "the platform is not asked";

    // The limits are judged after the creation, so Created comes first and the row keeps its
    // lesson id although the run fails.
    EXPECT_EQ(make(1, &outcome),
              QList<int>({MakeVideoCoursewareTask::Created, MakeVideoCoursewareTask::FrameRateTooHigh}));
    EXPECT_EQ(outcome.message, "The frame rate is too high");
    EXPECT_GT(list.at(1)->lessonId, 0) << "the created courseware stays";
    EXPECT_EQ(make(2), QList<int>({MakeVideoCoursewareTask::Created, MakeVideoCoursewareTask::BitRateTooHigh}));
    EXPECT_EQ(make(3), QList<int>({MakeVideoCoursewareTask::Created, MakeVideoCoursewareTask::OpenFailed}));

    // The copies are in the resource folder under their content ids.
    const QStringList stored = QDir(courseware_folders::coursewareResDir()).entryList({"*.mp4"}, QDir::Files);
    // Rows 1 to 3 were copied before they were refused; row 0 had nothing to copy. Their contents
    // differ, so they have three names.
    EXPECT_EQ(stored.size(), 3);
}

TEST_F(MakeTask, ARefusedCreationFailsWithItsStatus)
{
    load({makeVideo("refused.mp4")});
    // LocalAccount::instance_ points at this very object, so the change takes effect without
    // signing in again.
    session.account.accessToken = "not-a-token";
    Outcome outcome;
    EXPECT_EQ(make(0, &outcome), QList<int>({MakeVideoCoursewareTask::CreateFailed}));
    EXPECT_NE(outcome.error, 0);
    EXPECT_EQ(list.at(0)->lessonId, 0);
}

TEST_F(MakeTask, CancellingDuringTheCopyStopsAtOnceWithoutAStatus)
{
    // A sparse file of 900 MiB takes seconds to hash; the task stops within a block.
    const QString large = scratchPath("large.mp4");
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(900LL * 1024 * 1024));
    }
    load({large});
    // With a lesson id already in the row, the task reuses the courseware and goes on to the copy,
    // so no Created status is due.
    list.at(0)->lessonId = 7;
    list.at(0)->tyvId = "1";
    // The value 1 serves as a marker: once the worker has overwritten it, the hashing is known to
    // be under way and the cancelling hits the middle of the copy.
    FileTransportWorker::calc_id_speed = 1;
    auto task = std::make_unique<MakeVideoCoursewareTask>(&list, 0, kLibrary);
    QSignalSpy statuses(task.get(), &MakeVideoCoursewareTask::statusChanged);
    QSignalSpy failed(task.get(), &ztcb::Task::failed);
    task->start();
    ASSERT_TRUE(spinUntil([] { return FileTransportWorker::calc_id_speed != 1; }));
    task->terminate();
    // The count is read without running the event loop, so failed must be emitted within
    // terminate() itself.
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed[0][0].toInt(), ztcb::error_code::kCancelled);
    // The task is destroyed before the pending events run, so a late status or a step still queued
    // would show in the checks below. The spy keeps its record without the task.
    task.reset();
    drainEvents();
    EXPECT_EQ(statuses.count(), 0);
    // Hidden files are listed too, so an unfinished copy under a dot name would also be found.
    EXPECT_TRUE(
        QDir(courseware_folders::coursewareResDir()).entryList({"*.mp4"}, QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace

namespace {

TEST_F(MakeTask, DestroyedWhileItPackagesItLeavesNoStepRunning)
{
    load({makeVideo("Lesson 1.mp4")});
    auto task = std::make_unique<MakeVideoCoursewareTask>(&list, 0, kLibrary);
    task->start();
    // The packaging step works on the courseware that the task owns and deletes with it.
    QPointer<PackageCoursewareTask> packaging;
    // The packaging task is a child that appears only when the run gets that far; until then
    // findChild answers null and the wait goes on.
    ASSERT_TRUE(spinUntil([&] {
        packaging = task->findChild<PackageCoursewareTask*>();
        return packaging && packaging->isRunning();
    }));
    // This deletes the courseware while the packaging works on it. Draining the events afterwards
    // gives a leftover step its chance to run, and the QPointer turns null only if the child was
    // destroyed.
    task.reset();
    drainEvents();
    EXPECT_TRUE(packaging.isNull());
}

} // namespace
