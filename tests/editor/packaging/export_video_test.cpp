/*
 * Exports a small narrated story to mp4 and judges the result from outside, by reading the written
 * file with ffprobe. The fixture starts the player and builds a two-page courseware whose pages
 * share one tone as narration. One test exports it to the end, one cancels midway, and a third
 * runs the task on a courseware without a story. The frame arithmetic is tested apart, through
 * static functions that need neither the fixture nor an export.
 */
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/packaging/media/export_video_task.h"
#include "player/core/initialize.h"
#include "tests/editor/packaging/packaging_fixture.h"
#include "tests/support/command.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

using namespace packaging_test;
using namespace test_support;

namespace {

class ExportVideo : public testing::Test
{
protected:
    ExportVideo()
    {
        // Set before Initialize, because the driver name has to be in the environment by the time
        // SDL starts its audio.
        qputenv("SDL_AUDIODRIVER", "none");
        EXPECT_TRUE(ztcp::Initialize({}));
        courseware = makeCourseware("export-1", 2);
        const QString tone = courseware->resourceManager()
                                 ->add(toQString(makeTone("narration.mp3", {4})), ztc::ResourceLocation::Local)
                                 .id();
        Story& story = *courseware->storyAt(0);
        for (int index = 0; index < 2; ++index) {
            ztc::MediaResource clip;
            clip.type = ztc::MediaType::Audio;
            clip.res = tone.toStdString();
            // Both clips use the same tone, cut in halves: index 0 plays 0 to 2000 ms, index 1
            // plays 2000 to 4000 ms.
            clip.startTime = index * 2000;
            clip.endTime = clip.startTime + 2000;
            clip.maxEndTime = 4000;
            story.findPageAt(index)->primaryMedia()->add(clip);
        }
        // Called after both clips are in place, so that the page times take them into account.
        story.updatePagesTimes();
    }
    ~ExportVideo() override
    {
        // Events that are still queued run while the player is up, before UnInitialize takes it
        // down.
        drainEvents();
        ztcp::UnInitialize();
    }

    std::unique_ptr<Courseware> courseware;
};

// Answers the bare csv values that ffprobe prints for one entry of the chosen stream. The line
// break at the end is kept, so expected values must carry it too.
std::string probe(const QString& path, const char* stream, const char* entry)
{
    return runCommand({"ffprobe", "-v", "error", "-select_streams", stream, "-show_entries", entry, "-of", "csv=p=0",
                       path.toStdString()})
        .output;
}

} // namespace

TEST(ExportVideoFrames, AreThePageSizeRoundedUpWithThePictureCentred)
{
    // 1366 is already even, so the rounding goes to a larger step than two; 768 stays as it is.
    EXPECT_EQ(ExportVideoTask::frameSizeFor({1366, 768}), QSize(1368, 768));
    QImage canvas(1368, 768, QImage::Format_ARGB32);
    canvas.fill(Qt::black);
    QPixmap picture(1366, 768);
    picture.fill(Qt::white);
    const QImage frame = ExportVideoTask::composeFrame(picture, canvas);
    // Centring leaves (1368 - 1366) / 2 = 1 black column on either side, so the picture covers
    // columns 1 to 1366.
    EXPECT_EQ(frame.pixelColor(0, 10), QColor(Qt::black));
    EXPECT_EQ(frame.pixelColor(1, 10), QColor(Qt::white));
    EXPECT_EQ(frame.pixelColor(1366, 10), QColor(Qt::white));
    EXPECT_EQ(frame.pixelColor(1367, 10), QColor(Qt::black));

    // A wider picture is scaled to the frame's width, keeping its shape.
    QPixmap wide(2736, 768);
    wide.fill(Qt::red);
    canvas.fill(Qt::black);
    const QImage scaled = ExportVideoTask::composeFrame(wide, canvas);
    // Halving 2736 to 1368 turns the height of 768 into 384, which leaves (768 - 384) / 2 = 192
    // black rows above and below. Red therefore covers rows 192 to 575, and the samples lie just
    // inside and outside both edges.
    EXPECT_EQ(scaled.pixelColor(684, 180), QColor(Qt::black));
    EXPECT_EQ(scaled.pixelColor(684, 200), QColor(Qt::red));
    EXPECT_EQ(scaled.pixelColor(684, 570), QColor(Qt::red));
    EXPECT_EQ(scaled.pixelColor(684, 590), QColor(Qt::black));
}

TEST_F(ExportVideo, WritesTheStoryAtThirtyFramesASecondWithItsNarration)
{
    const QString output = scratchPath("story.mp4");
    ExportVideoTask task(courseware.get(), output);
    const Outcome outcome = run(task);
    ASSERT_EQ(outcome.error, 0) << outcome.message.toStdString();
    EXPECT_NEAR(probeSeconds(output.toStdString()), 4.0, 0.2);
    EXPECT_EQ(probe(output, "v:0", "stream=r_frame_rate"), "30/1\n");
    EXPECT_EQ(probe(output, "v:0", "stream=width,height"), "1280,720\n");
    EXPECT_EQ(probe(output, "a:0", "stream=codec_type"), "audio\n");
    // A second export is estimated by how long the first took.
    EXPECT_GT(task.evaluateTotalMSecs(), 0);
}

TEST_F(ExportVideo, CancellingRemovesTheFile)
{
    const QString output = scratchPath("cancelled.mp4");
    ExportVideoTask task(courseware.get(), output);
    int error = 0;
    QObject::connect(&task, &ztcb::Task::failed, [&](int code, const QString&) { error = code; });
    task.start();
    // Waits for a file with bytes in it, so that the cancel hits an export that is already writing
    // and there is something to remove.
    ASSERT_TRUE(spinUntil([&] { return QFile::exists(output) && QFileInfo(output).size() > 0; }));
    task.terminate();
    // Read without running the event loop in between: failed has to be emitted before terminate
    // returns.
    EXPECT_EQ(error, ztcb::error_code::kCancelled);
    drainEvents();
    EXPECT_FALSE(QFile::exists(output));
}

TEST_F(ExportVideo, ACoursewareWithoutAStoryFails)
{
    Courseware empty;
    ExportVideoTask task(&empty, scratchPath("none.mp4"));
    const Outcome outcome = run(task);
    EXPECT_EQ(outcome.error, 1002);
    EXPECT_FALSE(QFile::exists(scratchPath("none.mp4")));
}
