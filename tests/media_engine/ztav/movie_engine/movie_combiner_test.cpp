/*
 * Runs whole combining jobs on generated clips and probes the finished movie for its pictures,
 * beeps, flashes and colours. Slices are added under a key first; then Open prepares the output,
 * Resume lets the job run, and Close ends it and drops the slices, so one combiner serves several
 * jobs in a row. Status calls answer 0 for yes or success and -1 otherwise.
 */
#include "media_engine/ztav/movie_engine/movie_combiner.h"

#include "tests/media_engine/ztav/movie_engine/movie_checks.h"
#include "tests/support/files.h"
#include "tests/support/media_files.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace test_support;

namespace ztav::test {
namespace {

class MovieCombinerTest : public testing::Test
{
protected:
    void Start(const fs::path& output)
    {
        ASSERT_EQ(combiner->Open(output.c_str(), 320, 180, 25, 400'000, 0, 0), 0);
        combiner->Resume();
    }

    double Combine(const fs::path& output)
    {
        Start(output);
        const double progress = WaitForEnd(*combiner);
        combiner->Close();
        return progress;
    }

    const std::unique_ptr<MovieCombiner> combiner = MovieCombiner::Create();
    const fs::path movie = scratchDir() / "out.mp4";
};

TEST_F(MovieCombinerTest, JoinsUnlikeSlicesInKeyOrder)
{
    const fs::path wide = makeFlashAndBeepClip("wide.mp4", {3, 640, 360, 50, true, false, "red"});
    const fs::path square = makeFlashAndBeepClip("square.mp4", {2, 96, 96, 10, true, false, "blue"});
    combiner->AddSlice(3, square.c_str(), 0, 1000);
    combiner->AddSlice(1, square.c_str(), 0, 2000);
    // The same key again replaces the slice before it: the movie starts with the red of wide, not
    // with blue.
    combiner->AddSlice(1, wide.c_str(), 1200, 2400);
    combiner->AddSlice(2, nullptr, 0, 800);
    ASSERT_EQ(Combine(movie), 100);
    EXPECT_EQ(combiner->HasSlice(1), -1);

    EXPECT_EQ(pictureCount(movie), 75);
    EXPECT_NEAR(probeSeconds(movie), 3.0, 0.03);
    // The slices last 1200, 800 and 1000 ms. The beep at 1500 ms in wide lands at 1500 - 1200 =
    // 300, the one at 500 ms in square at 2000 + 500 = 2500.
    EXPECT_TRUE(AreNear(beepStarts(movie), {300, 2500}, 3));
    EXPECT_TRUE(AreNear(flashStarts(movie), {300, 2500}, 21));
    // The square picture becomes about 180 wide in the 320 of the output, so x = 60 and x = 260
    // fall on the black bars beside it.
    const std::string colors = {colorAt(movie, 0, 10, 90),     colorAt(movie, 1160, 310, 90),
                                colorAt(movie, 1200, 160, 90), colorAt(movie, 1960, 160, 90),
                                colorAt(movie, 2000, 160, 90), colorAt(movie, 2960, 160, 90),
                                colorAt(movie, 2000, 60, 90),  colorAt(movie, 2000, 260, 90)};
    EXPECT_EQ(colors, "rrkkbbkk");
}

TEST_F(MovieCombinerTest, FillsWhatSlicesLack)
{
    const fs::path clip = makeFlashAndBeepClip("clip.mp4", {1, 320, 180, 25, true, false, "green"});
    const fs::path mute = makeFlashAndBeepClip("mute.mp4", {1, 320, 180, 25, false, false, "red"});
    combiner->AddSlice(1, "missing.mp4", 0, 1000);
    combiner->AddSlice(2, mute.c_str(), 0, 1000);
    combiner->AddSlice(3, makeTone("tone.wav", {1, 440, 8000, 1}).c_str(), 0, 1000);
    // This slice is twice as long as its clip: its second half turns black and silent, and slice 5
    // still starts at 5000 ms.
    combiner->AddSlice(4, clip.c_str(), 0, 2000);
    combiner->AddSlice(5, clip.c_str(), 0, 1000);
    combiner->AddSlice(6, "missing.mp4", 0, 1000);
    ASSERT_EQ(Combine(movie), 100);

    EXPECT_EQ(pictureCount(movie), 175);
    EXPECT_TRUE(AreNear(beepStarts(movie), {2000, 3500, 5500}, 3));
    EXPECT_TRUE(AreNear(flashStarts(movie), {1520, 3520, 5520}, 1));
    std::string colors;
    for (int second = 0; second < 7; ++second)
        colors += colorAt(movie, second * 1000 + 200, 160, 90);
    EXPECT_EQ(colors, "krkgkgk");
}

TEST_F(MovieCombinerTest, MakesSoundAloneOnlyForAnMp3Name)
{
    // The folder's name ends in .mp3 too, so looking for the ending anywhere in the path would
    // make the mp4 case fail.
    const fs::path clip = makeFlashAndBeepClip("album.mp3/clip.mp4");
    for (const auto& [name, expected] : {std::pair("out.MP3", "mp3"), std::pair("out.mp4", "aac,h264")}) {
        const fs::path output = clip.parent_path() / name;
        combiner->AddSlice(1, "", 0, 500);
        combiner->AddSlice(2, clip.c_str(), 1250, 2000);
        ASSERT_EQ(Combine(output), 100);
        EXPECT_EQ(codecs(output), expected);
        EXPECT_TRUE(AreNear(beepStarts(output), {750}, 3));
    }
}

TEST_F(MovieCombinerTest, FailsWithoutAUsableFileOrRoomOnTheDisk)
{
    combiner->AddSlice(1, nullptr, 0, 500);
    combiner->AddSlice(2, "missing.mp4", 0, 500);
    // A missing file is normally filled with black, but a job that names files and can use none of
    // them fails. The last job below names none and succeeds.
    EXPECT_EQ(Combine(movie), -1);

    combiner->AddSlice(1, nullptr, 0, 500);
    EXPECT_EQ(Combine(fullDiskPath("full.mp4")), -1);

    combiner->AddSlice(1, nullptr, 0, 500);
    EXPECT_EQ(Combine(movie), 100);
}

TEST_F(MovieCombinerTest, StopsInMidJob)
{
    // Long enough that the job cannot end by itself, so that Pause, Resume and Close all meet it
    // at work.
    const std::int64_t aWeekMs = 7 * 24 * 3'600'000;
    combiner->AddSlice(1, nullptr, 0, aWeekMs);
    Start(movie);
    ASSERT_TRUE(waitUntil([this] { return combiner->GetProgress() > 0; }));
    combiner->Pause();
    const double paused = combiner->GetProgress();
    combiner->Resume();
    ASSERT_TRUE(waitUntil([&] { return combiner->GetProgress() > paused; }));
    EXPECT_GT(combiner->GetLeftTimeMs(), 0);

    EXPECT_EQ(combiner->Close(), 0);
    EXPECT_EQ(combiner->IsRunning(), -1);
    EXPECT_EQ(combiner->GetProgress(), -1);
}

} // namespace
} // namespace ztav::test
