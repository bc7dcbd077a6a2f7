/*
 * Feeds pictures to the recorder as a live source would and lets slices of files supply the sound.
 * The slices fix the length of the movie, and the pictures must keep up with it: a job that lacks
 * them waits. Pictures and slices are taken once OpenFile has succeeded, but the waiting pictures
 * are used up after Start.
 */
#include "media_engine/ztav/movie_engine/movie_recorder.h"

#include "tests/media_engine/ztav/movie_engine/movie_checks.h"
#include "tests/support/files.h"
#include "tests/support/media_files.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fs = std::filesystem;
using namespace test_support;

namespace ztav::test {
namespace {

class MovieRecorderTest : public testing::Test
{
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 36;
    static constexpr std::uint32_t kRed = 0xFFFF0000;
    static constexpr std::uint32_t kWhite = 0xFFFFFFFF;

    void Open(const fs::path& path) { ASSERT_EQ(recorder->OpenFile(path.c_str(), kWidth, kHeight, 30, 0, 200), 0); }

    // Answers how many pictures are waiting, or -1 when the picture is refused.
    int Push(std::int64_t timeMs, std::uint32_t color = kRed, int missingBytes = 0)
    {
        const std::vector<std::uint32_t> pixels(kWidth * kHeight, color);
        return recorder->PutVideoLive(reinterpret_cast<const std::uint8_t*>(pixels.data()),
                                      kWidth * kHeight * 4 - missingBytes, kWidth, kHeight, timeMs);
    }

    const std::unique_ptr<MovieRecorder> recorder = MovieRecorder::Create();
    const fs::path movie = scratchDir() / "out.mp4";
};

TEST_F(MovieRecorderTest, MakesAMovieOfTheSummedLength)
{
    const fs::path clip = makeFlashAndBeepClip("clip.mp4", {4});
    recorder->AddSlice(1, nullptr, 0, 500);
    recorder->AddSlice(2, clip.c_str(), 2250, 3250);
    recorder->AddSlice(3, "missing.mp3", 0, 500);
    Open(movie);
    recorder->AddSlice(4, makeTone("short.mp3", {0.4}).c_str(), 0, 1000);
    recorder->Start();
    // Pictures 60 to 64 are white, which is from 2000 ms on, just when the tone of slice 4 begins
    // after 500 + 1000 + 500 ms.
    for (int number = 0; number < 90; ++number)
        ASSERT_GT(Push(std::lround(number * 1000.0 / 30), number / 5 == 12 ? kWhite : kRed), 0);
    ASSERT_EQ(WaitForEnd(*recorder), 100);
    EXPECT_EQ(Push(3000), -1);

    EXPECT_EQ(pictureCount(movie), 90);
    EXPECT_NEAR(probeSeconds(movie), 3.0, 0.03);
    // The beep at 2500 ms in the clip lands at 500 + 2500 - 2250 = 750. The clip's own flash is
    // not expected below, as slices bring sound and no pictures.
    EXPECT_TRUE(AreNear(beepStarts(movie), {750, 2000}, 3));
    EXPECT_TRUE(AreNear(flashStarts(movie), {2000}, 1));
    EXPECT_EQ(colorAt(movie, 2900, 5, 5), 'r');
}

TEST_F(MovieRecorderTest, ChecksPicturesAndWaitsForThem)
{
    EXPECT_EQ(Push(0), -1);
    Open(movie);
    recorder->AddSlice(1, nullptr, 0, 10'000);
    EXPECT_EQ(Push(1000), 1);
    EXPECT_EQ(Push(1000), 2);
    EXPECT_EQ(Push(999), -1);
    EXPECT_EQ(Push(2000, kRed, 1), -1);
    EXPECT_EQ(recorder->GetPendingVideoNum(), 2);
    EXPECT_EQ(recorder->GetProgress(), -1);

    recorder->Start();
    ASSERT_TRUE(waitUntil([this] { return recorder->GetPendingVideoNum() == 0; }));
    // The pictures reach 1000 of 10000 ms, so the job waits near 10 percent and counts as running.
    EXPECT_LT(recorder->GetProgress(), 11);
    EXPECT_EQ(recorder->IsRunning(), 0);
    EXPECT_EQ(recorder->Close(), 0);

    // The next movie starts afresh.
    Open(movie);
    recorder->AddSlice(2, nullptr, 0, 1000);
    recorder->Start();
    // Time 0 is accepted although the movie before had reached 1000. Two pictures are enough for
    // 30, as the gap between them is filled.
    Push(0);
    Push(1000);
    ASSERT_EQ(WaitForEnd(*recorder), 100);
    EXPECT_EQ(pictureCount(movie), 30);
}

TEST_F(MovieRecorderTest, FinishesWithoutTheVeryLastPictures)
{
    Open(movie);
    recorder->AddSlice(1, nullptr, 0, 20'000);
    recorder->Start();
    // This single picture, 150 ms before the end, stands for all 600, and the job does not wait
    // for one at 20000.
    Push(19'850);
    ASSERT_EQ(WaitForEnd(*recorder), 100);
    EXPECT_EQ(pictureCount(movie), 600);
}

TEST_F(MovieRecorderTest, FailsOnAFullDisk)
{
    Open(fullDiskPath("full.mp4"));
    recorder->AddSlice(1, nullptr, 0, 1000);
    Push(0);
    Push(1000);
    recorder->Start();
    EXPECT_EQ(WaitForEnd(*recorder), -1);
}

} // namespace
} // namespace ztav::test
