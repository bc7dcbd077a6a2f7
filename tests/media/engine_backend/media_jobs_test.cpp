/*
 * Runs the converting, combining, making and level reading jobs on generated clips and probes the
 * files they write. A job is started, then outcomeOf runs the event loop until it signals finished
 * or failed. The clips flash and beep from 500 to 700 ms of each second, so the times of flashes
 * and beeps in an output tell which part of the input landed where.
 */
#include "media/engine_backend/audio_level_reader.h"
#include "media/engine_backend/media_combiner.h"
#include "media/engine_backend/media_converter.h"
#include "media/engine_backend/media_maker.h"
#include "tests/media/player_fixture.h"
#include "tests/support/media_probes.h"

#include <gmock/gmock.h>

namespace ztcm {
namespace {

using namespace test_support;
using testing::AllOf;
using testing::ElementsAre;
using testing::Ge;
using testing::Le;

using MediaJobs = PlayerFixture;

// Shares its int with the codes of failed. The failures expected here are 1 and 2, which leaves 0
// free.
constexpr int kFinished = 0;

auto near(int ms)
{
    // Allows one picture at 25 a second either way: near(300) takes 260 to 340.
    return AllOf(Ge(ms - 40), Le(ms + 40));
}

/// Waits for a job's end, and answers its error.
template <typename Job>
int outcomeOf(
    Job& job, const std::function<void()>& meanwhile = [] {})
{
    // Callers start the job first, so its end must not have been signalled before these spies are
    // attached.
    const QSignalSpy finished(&job, &Job::finished);
    const QSignalSpy failed(&job, &Job::failed);
    EXPECT_TRUE(spinUntil([&] {
        meanwhile();
        return finished.count() + failed.count() > 0;
    }));
    // A failure wins over a finish, and its code is the first argument of the first failed signal.
    return failed.isEmpty() ? kFinished : failed[0][0].toInt();
}

/// Pushes white pictures at 25 a second, as fast as the maker takes them.
int make(MediaMaker& maker, const std::filesystem::path& output, int lengthMs)
{
    EXPECT_TRUE(maker.openFile(toQString(output), 64, 48, 25, 0, 0) && maker.start());
    const VideoFrame white{VideoFrame::Format::Bgra, QByteArray(64 * 48 * 4, '\xff'), {64, 48}};
    int timeMs = 0;
    return outcomeOf(maker, [&] {
        // The time moves on only after a picture was taken, so a refused one is offered again at
        // the next poll. At most ten wait in the maker. A length of 2000 gives 51 pictures, from 0
        // to 2000 ms inclusive.
        while (timeMs <= lengthMs && maker.pendingVideoFrameCount() < 10 && maker.addVideoFrame(timeMs, white) > 0)
            timeMs += 40;
    });
}

TEST_F(MediaJobs, ConvertsARangeAfterAStoppedConversion)
{
    const QString input = clip("in.mp4", 22);
    const auto output = scratchDir() / "out.mp4";
    MediaConverter converter;
    EXPECT_FALSE(converter.start(scratchPath("missing.mp4"), toQString(output), 0, -1));
    // The clip ends at 22 s, so a range that begins at 30 s is refused at the start and not by a
    // later signal.
    EXPECT_FALSE(converter.start(input, toQString(output), 30'000, -1));
    ASSERT_TRUE(converter.start(input, toQString(output), 0, -1));
    // Refused because the conversion started just before is still running; after stop the same
    // object takes a new one.
    EXPECT_FALSE(converter.start(input, toQString(output), 0, -1));
    converter.stop();

    ASSERT_TRUE(converter.start(input, toQString(output), 10'200, 20'200));
    EXPECT_EQ(outcomeOf(converter), kFinished);
    EXPECT_FALSE(converter.isConverting());
    EXPECT_EQ(codecs(output), "aac,h264");
    EXPECT_NEAR(probeSeconds(output), 10, 0.1);
    // The range holds the flashes from 10,500 to 19,500 ms. Less its start of 10,200 they land at
    // 300 to 9300, ten in all.
    for (const std::vector<int>& starts : {flashStarts(output), beepStarts(output)}) {
        ASSERT_EQ(starts.size(), 10u);
        EXPECT_THAT(starts.front(), near(300));
        EXPECT_THAT(starts.back(), near(9300));
    }
}

TEST_F(MediaJobs, ConvertsSoundToMp3AtFullLength)
{
    MediaConverter converter;
    for (const char* name : {"in.wav", "in.wma"}) {
        const auto input = makeTone(name, {2});
        // With -1 at both ends the whole sound is converted.
        ASSERT_TRUE(converter.start(toQString(input), scratchPath("out.mp3"), -1, -1));
        EXPECT_EQ(outcomeOf(converter), kFinished);
        EXPECT_NEAR(soundLengthMs(scratchDir() / "out.mp3"), soundLengthMs(input), 50) << name;
    }
}

TEST_F(MediaJobs, CombinesSlicesInTheOrderOfTheirIndexes)
{
    MediaCombiner combiner;
    // Added in the order 2, 1, 0 but joined by index: 800 ms of the wide clip, 500 ms without a
    // file, then 1000 ms of the narrow one, 2.3 s together. The beep at 1500 in the wide clip
    // lands at 300, the one at 500 in the narrow clip at 800 + 500 + 500 = 1800.
    combiner.addSlice(2, clip("narrow.mp4", 1, 100), 0, 1000);
    combiner.addSlice(1, {}, 0, 500);
    combiner.addSlice(0, clip("wide.mp4", 2), 1200, 2000);
    const auto output = scratchDir() / "out.mp4";
    ASSERT_TRUE(combiner.start(toQString(output), 320, 180, 25, 0, 0, 0));
    EXPECT_EQ(outcomeOf(combiner), kFinished);
    EXPECT_NEAR(probeSeconds(output), 2.3, 0.1);
    EXPECT_THAT(beepStarts(output), ElementsAre(near(300), near(1800)));
    EXPECT_EQ(colorAt(output, 1900, 160, 90), 'w');
    // At 1900 the narrow clip is in its flash, yet the left edge stays black because the clip does
    // not fill the width.
    EXPECT_EQ(colorAt(output, 1900, 10, 90), 'k');
}

TEST_F(MediaJobs, MakesAMovieOfTheSummedLengthAlthoughASliceIsMissing)
{
    MediaMaker maker;
    // Before openFile no picture is taken.
    EXPECT_EQ(maker.addVideoFrame(0, {}), -1);
    maker.addSlice(0, scratchPath("missing.mp3"), 0, 1000);
    maker.addSlice(1, clip("clip.mp4", 1), 0, 1000);
    const auto output = scratchDir() / "out.mp4";
    EXPECT_EQ(make(maker, output, 2000), kFinished);
    EXPECT_NEAR(probeSeconds(output), 2, 0.1);
    // The missing slice still takes up its 1000 ms, which moves the beep of the second from 500 to
    // 1500.
    EXPECT_THAT(beepStarts(output), ElementsAre(near(1500)));
    // White comes from the pushed pictures: the clip itself is 900 ms in here, past its flash.
    EXPECT_EQ(colorAt(output, 1900, 10, 10), 'w');
}

TEST_F(MediaJobs, AFullDiskEndsInFailed)
{
    const QString input = clip("in.mp4", 1);
    const auto output = fullDiskPath("out.mp4");
    MediaConverter converter;
    // The full disk does not show at the start; it is reported later through failed.
    ASSERT_TRUE(converter.start(input, toQString(output), 0, -1));
    EXPECT_EQ(outcomeOf(converter), 2);
    EXPECT_FALSE(converter.isConverting());

    MediaCombiner combiner;
    combiner.addSlice(0, input, 0, 1000);
    ASSERT_TRUE(combiner.start(toQString(output), 320, 180, 25, 0, 0, 44100));
    EXPECT_EQ(outcomeOf(combiner), 2);

    MediaMaker maker;
    maker.addSlice(0, input, 0, 1000);
    EXPECT_EQ(make(maker, output, 1000), 1);
}

TEST_F(MediaJobs, JobsThatWouldTakeHoursCanBeStopped)
{
    // 604,800,000 ms, which still fits a 32-bit int.
    constexpr int kWeekMs = 7 * 24 * 3'600'000;
    MediaCombiner combiner;
    const QSignalSpy progress(&combiner, &MediaCombiner::progress);
    combiner.addSlice(0, {}, 0, kWeekMs);
    ASSERT_TRUE(combiner.start(scratchPath("combined.mp4"), 320, 180, 25, 0, 0, 44100));
    MediaMaker maker;
    maker.addSlice(0, {}, 0, kWeekMs);
    ASSERT_TRUE(maker.openFile(scratchPath("made.mp4"), 64, 48, 25, 0, 0) && maker.start());
    ASSERT_TRUE(spinUntil(progress));

    maker.close();
    EXPECT_EQ(maker.pendingVideoFrameCount(), -1);
    combiner.stop();
    // Only this slice of 400 ms may be left. Had stop kept the week-long one, the job would not
    // finish within the wait.
    combiner.addSlice(1, {}, 0, 400);
    ASSERT_TRUE(combiner.start(scratchPath("combined.mp4"), 320, 180, 25, 0, 0, 44100));
    EXPECT_EQ(outcomeOf(combiner), kFinished);
}

TEST_F(MediaJobs, ReadsLevelsWithPeaksAtTheirTimesAndAnswersEveryRequestInOrder)
{
    const QString input = clip("in.mp4", 12);
    AudioLevelReader reader;
    std::vector<AudioLevel> answers;
    QObject::connect(&reader, &AudioLevelReader::finished, [&](const AudioLevel& level) { answers.push_back(level); });
    // A missing file, a start past the end at 12 s and a block length of 0 each fail, but still
    // get their answer ahead of the good request.
    reader.asyncRead(scratchPath("missing.mp3"), 0, -1, 5);
    reader.asyncRead(input, 20'000, -1, 5);
    reader.asyncRead(input, 0, -1, 0);
    reader.asyncRead(input, 1250, 11'250, 5);
    ASSERT_TRUE(spinUntil([&] { return answers.size() == 4; }));

    for (int failed = 0; failed < 3; ++failed)
        EXPECT_EQ(answers[failed].start, -1) << failed;
    const QList<qreal>& levels = answers[3].levels;
    ASSERT_EQ(levels.size(), 2000);
    for (int block = 0; block < levels.size(); ++block) {
        // Blocks are 5 ms long and start at 1250, so block 50 stands at 1500, the first of a beep,
        // and block 90 at 1700, just after it. The blocks at 495 and 700 touch the edges of the
        // beep and may fall either way.
        const int msInSecond = (1250 + block * 5) % 1000;
        if (msInSecond != 495 && msInSecond != 700) {
            ASSERT_EQ(levels[block] > 8000, msInSecond >= 500 && msInSecond < 700) << block;
        }
    }
}

} // namespace
} // namespace ztcm
