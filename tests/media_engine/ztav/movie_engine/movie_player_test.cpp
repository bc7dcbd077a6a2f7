/*
 * Opens generated files, playlists and stalled streams with the player, reads them to the end and
 * compares picture times, sample counts and the first beep with what the source must hold.
 * ReadToEnd drives the player and gathers the pictures' times and the sound after each read in a
 * Rest, in which FirstBeepMs then looks for the beep. A player can be moved with Seek or SeekAudio
 * and read again after its end. The last tests read through FileInput directly, where the way a
 * read ends is visible as a result.
 */
#include "media_engine/ztav/movie_engine/movie_player.h"

#include "media_engine/ztav/common_video/video_conversion.h"
#include "media_engine/ztav/movie_engine/file/file_input.h"
#include "tests/media_engine/ztav/movie_engine/movie_checks.h"
#include "tests/support/files.h"
#include "tests/support/media_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <future>

namespace fs = std::filesystem;
using namespace test_support;

namespace ztav::test {
namespace {

/// What a player hands out from its position to the end. Times count from the media's start.
struct Rest
{
    std::vector<int> pictureTimes;
    // Interleaved over the channels, so stereo at 44100 Hz gives 88200 of them a second.
    std::vector<std::int16_t> samples;
    int soundStartMs = -1;
};

Rest ReadToEnd(MoviePlayer& player, bool withPictures = true)
{
    Rest rest;
    player.SetPaused(false);
    bool isVideo = false;
    // Ends at the first read that does not answer 0, so looping must be off: a looping player
    // starts again at its end, and this would not return. With SkipFrame isVideo stays false, so
    // no picture is fetched.
    while ((withPictures ? player.ReadFrame(&isVideo) : player.SkipFrame()) == 0) {
        I420VideoFrame* picture = nullptr;
        if (isVideo && player.GetVideoFrame(&picture) == 0)
            rest.pictureTimes.push_back(static_cast<int>(picture->timestamp() - player.GetStartTimeMS()));

        std::uint8_t* data = nullptr;
        int size = 0;
        std::int64_t timeMs = 0;
        while (player.GetAudioFrame(&data, &size, &timeMs) == 0) {
            if (rest.samples.empty())
                rest.soundStartMs = static_cast<int>(timeMs - player.GetStartTimeMS());
            const auto* samples = reinterpret_cast<const std::int16_t*>(data);
            rest.samples.insert(rest.samples.end(), samples, samples + size / 2);
        }
    }
    return rest;
}

/// For stereo at 44100 Hz.
int FirstBeepMs(const Rest& rest)
{
    // The parameter is an int, so std::abs also holds for -32768. Without a loud sample the result
    // is the time where the sound ends.
    const auto loud = std::find_if(rest.samples.begin(), rest.samples.end(), [](int s) { return std::abs(s) > 4000; });
    // For example, index 44100 is 44100 * 1000 / 88200 = 500 ms after the first sample.
    return rest.soundStartMs + static_cast<int>((loud - rest.samples.begin()) * 1000 / 88200);
}

std::unique_ptr<MoviePlayer> Open(const std::string& source)
{
    auto player = MoviePlayer::Create();
    player->Init();
    EXPECT_EQ(player->OpenFile(source.c_str()), 0);
    return player;
}

TEST(MoviePlayer, DescribesAndReadsAllOfAClip)
{
    const fs::path clip = makeFlashAndBeepClip("clip.mp4");
    const auto player = Open(clip);
    EXPECT_EQ(player->OpenFile(clip.c_str()), -1);
    EXPECT_NEAR(player->GetDurationMS(), 2000, 25);
    EXPECT_EQ(player->GetVideoCodecId(), AV_CODEC_ID_H264);
    EXPECT_EQ(player->GetFrameRate(), 25);
    // An AAC frame has 1024 samples: 44100 / 1024 is 43 in whole numbers.
    EXPECT_EQ(player->GetAudioFramesPerSecond(), 43);

    const Rest all = ReadToEnd(*player);
    ASSERT_EQ(all.pictureTimes.size(), 50u);
    EXPECT_EQ(all.pictureTimes.back(), 1960);
    EXPECT_NEAR(FirstBeepMs(all), 500, 2);

    bool isVideo = false;
    I420VideoFrame* picture = nullptr;
    player->SetPaused(true);
    // At the end a paused player gives its last picture once more, while one that loops goes back
    // to 0.
    ASSERT_EQ(player->ReadFrame(&isVideo), 0);
    ASSERT_EQ(player->GetVideoFrame(&picture), 0);
    EXPECT_EQ(picture->timestamp(), 1960u);

    player->SetPaused(false);
    player->SetLoop(true);
    ASSERT_EQ(player->ReadFrame(&isVideo), 0);
    EXPECT_EQ(player->GetCurrentTimeMS(), 0);

    player->CloseFile();
    EXPECT_EQ(player->IsOpened(), -1);
    EXPECT_EQ(player->ReadFrame(&isVideo), -1);
}

TEST(MoviePlayer, SeeksToThePictureAndTheSampleInEveryContainer)
{
    const fs::path clip = makeFlashAndBeepClip("clip.mp4", {6});
    LoopbackServer server;
    const EncryptedHls hls = makeEncryptedHls(clip, scratchDir() / "hls", server.url());
    server->set_mount_point("/", hls.playlistPath.parent_path());
    server.start();

    // hls.playlist is the text of the playlist and not a path, which is why the trace below is cut
    // to 80 characters.
    std::vector<std::string> sources = {clip, hls.playlist};
    for (const char* name : {"clip.ts", "clip.flv", "clip.mkv"}) {
        sources.push_back(scratchDir() / name);
        ffmpeg({"-i", clip, "-c", "copy", sources.back()});
    }
    for (const std::string& source : sources) {
        const auto player = Open(source);
        // A container may place the first picture after the media's start, as a transport stream
        // can; this lead is taken off the times below.
        const int firstMs = ReadToEnd(*player).pictureTimes.at(0);
        for (const int positionMs : {4200, 0, 2200, 200}) {
            SCOPED_TRACE(source.substr(0, 80) + " at " + std::to_string(positionMs));
            ASSERT_EQ(player->Seek(positionMs), 0);
            const Rest rest = ReadToEnd(*player);
            // Position 4200 leaves (6000 - 4200) / 40 = 45 pictures. The next beep is at 4200 /
            // 1000 * 1000 + 500 = 4500, as integer division drops the 200.
            ASSERT_EQ(static_cast<int>(rest.pictureTimes.size()), (6000 - positionMs) / 40);
            EXPECT_NEAR(rest.pictureTimes.front() - firstMs, positionMs, 1);
            EXPECT_GE(rest.soundStartMs, positionMs);
            EXPECT_LE(rest.soundStartMs, positionMs + firstMs + 1);
            EXPECT_NEAR(FirstBeepMs(rest) - firstMs, positionMs / 1000 * 1000 + 500, 3);
        }
        ASSERT_EQ(player->Seek(100'000), 0);
        // A position beyond the end is no error: one picture is still handed out.
        EXPECT_EQ(ReadToEnd(*player).pictureTimes.size(), 1u) << source;
    }
}

TEST(MoviePlayer, ReadsSoundAloneFromAPositionToItsLastSample)
{
    const fs::path clip = makeFlashAndBeepClip("clip.mp4", {3});
    ffmpeg({"-i", clip, "-t", "3", scratchDir() / "clip.wav", "-t", "3", scratchDir() / "clip.mp3"});
    for (const char* name : {"clip.mp4", "clip.wav", "clip.mp3"}) {
        SCOPED_TRACE(name);
        const auto player = Open(scratchDir() / name);
        for (const int positionMs : {1310, 0}) {
            // SeekAudio expects a time that includes the start time, whereas Seek in the test
            // above counts from the start.
            ASSERT_EQ(player->SeekAudio(player->GetStartTimeMS() + positionMs), 0);
            const Rest rest = ReadToEnd(*player, false);
            EXPECT_EQ(rest.soundStartMs, positionMs);
            EXPECT_NEAR(FirstBeepMs(rest), positionMs / 1000 * 1000 + 500, 2);
            // AAC ends with a whole frame.
            EXPECT_NEAR(rest.samples.size() / 88.2, 3000 - positionMs, name == clip.filename() ? 24 : 0.1);
        }
    }

    const auto player = Open(makeTone("surround.wav", {1, 440, 96000, 6}));
    ASSERT_EQ(player->SetAudioOutput(48000, 2), 0);
    // One second in the chosen output format is 48000 * 2 samples, whatever the 96000 Hz and six
    // channels of the file.
    EXPECT_NEAR(ReadToEnd(*player).samples.size(), 96000, 4);
}

TEST(MoviePlayer, GivesRightColoursForAnySizeAndFormat)
{
    const std::pair<const char*, const char*> cases[] = {
        {"63x35", "yuv444p"}, {"64x36", "yuvj420p"}, {"64x36", "yuv420p10le"}, {"64x36", "yuv420p"}};
    for (const auto& [size, format] : cases) {
        SCOPED_TRACE(format);
        const fs::path clip = scratchDir() / "clip.mp4";
        ffmpeg({"-f", "lavfi", "-i", "color=0xE06020:d=1", "-s", size, "-pix_fmt", format, clip});
        const auto player = Open(clip);
        I420VideoFrame* picture = nullptr;
        ASSERT_EQ(player->GetVideoFrameAt(&picture, 500), 0);
        // Pictures come every 40 ms, here at 480 and 520: the first that is not before 500 is
        // chosen.
        EXPECT_EQ(picture->timestamp(), 520u);
        EXPECT_EQ(std::to_string(picture->width()) + "x" + std::to_string(picture->height()), size);

        std::vector<std::uint8_t> argb(64 * 36 * 4);
        ConvertFromI420(*picture, VideoType::ARGB, 0, argb.data());
        // ARGB lies in memory as blue, green, red, alpha. The last pixel is at the right and
        // bottom edge, where an odd size such as 63x35 leaves part of a chroma block.
        const std::uint8_t* last = argb.data() + (picture->width() * picture->height() - 1) * 4;
        EXPECT_TRUE(AreNear({last[2], last[1], last[0]}, {0xE0, 0x60, 0x20}, 4));
    }
    I420VideoFrame* picture = nullptr;
    EXPECT_EQ(Open(makeTone("tone.mp3"))->GetVideoFrameAt(&picture, 0), -1);
}

TEST(MoviePlayer, ShowsTheStillPictureThatCoversAPosition)
{
    const fs::path slides = scratchDir() / "slides.mp4";
    // Just the pictures up to 1 s and from 5 s on are kept, so the one at 1000 ms stays on view
    // until 5000 and is the right one for 3000.
    ffmpeg({"-f", "lavfi", "-i", "testsrc=d=6:s=64x36,select='lte(t,1)+gte(t,5)'", "-fps_mode", "vfr", slides});
    const auto player = Open(slides);
    ASSERT_EQ(player->Seek(3000), 0);
    const Rest rest = ReadToEnd(*player);
    EXPECT_EQ(rest.pictureTimes.at(0), 1000);
    EXPECT_EQ(rest.pictureTimes.at(1), 5000);
}

TEST(MoviePlayer, FollowsAChangeOfFormatInMidStream)
{
    const fs::path small = makeFlashAndBeepClip("small.mp4", {1, 32, 18});
    ffmpeg({"-i", small, "-c:v", "copy", "-c:a", "aac", "-ar", "22050", "-ac", "1", "-output_ts_offset", "1.1",
            scratchDir() / "small.ts"});
    const std::string joined = readFile(makeFlashAndBeepClip("large.ts", {1})) + readFile(scratchDir() / "small.ts");
    const auto player = Open(writeFile(scratchDir() / "joined.ts", joined));
    const Rest rest = ReadToEnd(*player);
    EXPECT_GE(rest.pictureTimes.size(), 50u);
    // Both parts must arrive in one output format. Sound of the second part left at 22050 Hz mono
    // would count as a quarter of its length when divided by 44100 Hz and two channels.
    EXPECT_NEAR(static_cast<double>(rest.samples.size()) / player->GetSampleRate() / player->GetChannels(), 2.1, 0.1);
}

TEST(MoviePlayer, EndsAtTheCutOfATruncatedFile)
{
    const fs::path whole = scratchDir() / "whole.mp4";
    // The index has to come before the data, or the cut file could not be opened at all.
    ffmpeg({"-i", makeFlashAndBeepClip("clip.mp4", {4}), "-c", "copy", "-movflags", "faststart", whole});
    const std::string bytes = readFile(whole);
    const Rest rest = ReadToEnd(*Open(writeFile(scratchDir() / "cut.mp4", bytes.substr(0, bytes.size() * 2 / 3))));
    EXPECT_GT(rest.pictureTimes.size(), 25u);
    EXPECT_LT(rest.pictureTimes.size(), 100u);
}

TEST(MoviePlayer, CloseEndsAReadThatWaitsForTheNetwork)
{
    const StallingServer server(makeFlashAndBeepClip("clip.flv", {12}));
    const auto player = Open(server.url());
    auto reading = std::async(std::launch::async, [&player] { return ReadToEnd(*player); });
    ASSERT_TRUE(waitUntil([&player] { return player->GetCurrentTimeMS() > 8000; }));

    // Runs on a thread of its own so that the wait can time out and be reported; the future's
    // destructor still waits for CloseFile to return.
    auto closing = std::async(std::launch::async, [&player] { return player->CloseFile(); });
    EXPECT_EQ(closing.wait_for(std::chrono::seconds(10)), std::future_status::ready); // less than the time-out
    EXPECT_LT(reading.get().pictureTimes.size(), 300u);
}

TEST(FileInput, ReportsAStalledSourceAndNotItsEnd)
{
    const StallingServer server(makeFlashAndBeepClip("clip.flv", {12}));
    FileInput input({nullptr, 3000});
    ASSERT_EQ(input.Init(server.url().c_str()), 0);
    DecodedFrame frame;
    ReadResult result = ReadResult::Ok;
    while (result == ReadResult::Ok)
        result = input.ReadFrame(frame);
    // A caller that got End here would take the first part for the whole clip.
    EXPECT_EQ(result, ReadResult::Interrupted);
}

TEST(FileInput, ReadsALivePlaylistInMemoryToTheEndOfItsSegments)
{
    LoopbackServer server;
    const EncryptedHls hls =
        makeEncryptedHls(makeFlashAndBeepClip("clip.mp4", {3}), scratchDir() / "hls", server.url());
    server->set_mount_point("/", hls.playlistPath.parent_path());
    server.start();
    std::string live = hls.playlist;
    // Without this tag an HLS playlist counts as live and its end is not known, so the input is
    // not seekable.
    live.erase(live.find("#EXT-X-ENDLIST"));

    // The text cannot grow, so nothing is waited for or fetched again after its last segment.
    FileInput input;
    ASSERT_EQ(input.Init(live.c_str()), 0);
    EXPECT_FALSE(input.IsSeekable());
    DecodedFrame frame;
    ReadResult result = ReadResult::Ok;
    int pictures = 0;
    while ((result = input.ReadFrame(frame)) == ReadResult::Ok)
        pictures += frame.isVideo;
    EXPECT_EQ(result, ReadResult::End);
    EXPECT_EQ(pictures, 75);
}

} // namespace
} // namespace ztav::test
