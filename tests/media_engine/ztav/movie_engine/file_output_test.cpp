/*
 * Tests how a picture is fitted into an output of another size, and how a movie file written frame
 * by frame keeps sound and pictures on one time line. The second test depends on its order:
 * settings, Init, header, frames, flush and trailer.
 */
#include "media_engine/ztav/movie_engine/file/file_output.h"

#include "media_engine/ztav/movie_engine/jobs/output_format.h"
#include "tests/media_engine/ztav/movie_engine/movie_checks.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <array>

namespace ztav::test {
namespace {

TEST(VideoResampler, FitsPicturesInsideTheOutput)
{
    using Numbers = std::array<int, 4>;
    // Width and height of picture and output; left, top, width and height of the place.
    const std::pair<Numbers, Numbers> cases[] = {
        {{640, 480, 1280, 720}, {160, 0, 960, 720}}, {{1273, 720, 1280, 720}, {0, 0, 1280, 720}},
        {{1275, 720, 1276, 720}, {2, 0, 1272, 720}}, {{1280, 400, 640, 362}, {0, 80, 640, 200}},
        {{961, 541, 960, 540}, {0, 0, 960, 540}},    {{4000, 2, 6, 100}, {0, 46, 6, 8}},
    };
    // The expected offsets are even: 1280x400 in 640x362 becomes 640x200, and the 81 rows above it
    // become 80.
    for (const auto& [sizes, expected] : cases) {
        const auto place = VideoResampler::Fit(sizes[0], sizes[1], sizes[2], sizes[3]);
        EXPECT_EQ((Numbers{place.left, place.top, place.width, place.height}), expected);
    }
}

TEST(FileOutput, TakesLiveFramesAndStartsLateSoundAtThePictures)
{
    const auto path = test_support::scratchDir() / "live.mp4";
    FileOutput output;
    output.SetSampleRate(48000);
    output.SetWidth(65);
    output.SetHeight(37);
    ASSERT_EQ(output.Init(path.c_str(), MakeMovieInfo("live.mp4", 320, 180, 25, 0, 320'000)), 0);
    // The odd width 65 set before Init is rounded down to 64, and it wins over the 320 passed to
    // Init.
    EXPECT_EQ(output.info().width, 64);
    EXPECT_EQ(output.info().audioBitRate, 196'000);
    EXPECT_EQ(output.WriteBlankVideoFrame(), -1);

    ASSERT_EQ(output.WriteHeader(), 0);
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(output.WriteBlankVideoFrame(), 0);
    EXPECT_TRUE(output.HasReached(true, 2000));
    EXPECT_FALSE(output.HasReachedBoth(2000));
    ASSERT_EQ(output.WriteSilentAudioFrame(), 0);
    // 50 pictures at 25 a second end at 2000 ms. The first sound starts there, and one frame of
    // 1024 samples at 48000 Hz adds 21 ms.
    EXPECT_EQ(output.AudioDurationMs(), 2021);
    ASSERT_EQ(output.Flush(), 0);
    ASSERT_EQ(output.WriteTrailer(), 0);

    EXPECT_EQ(test_support::pictureCount(path), 50);
    EXPECT_NEAR(test_support::soundLengthMs(path), 2021, 22);
}

} // namespace
} // namespace ztav::test
