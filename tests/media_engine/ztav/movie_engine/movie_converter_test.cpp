/*
 * Converts generated sources to mp4 or mp3 and checks the length, the codecs and the times of
 * beeps and flashes in the result. The Convert helper makes a new converter for one range: Open
 * leaves the job paused, AddRange says what to keep, Resume starts it, and the last progress is
 * 100 on success or -1 on failure. Other tests drive a converter directly to see what it refuses
 * and how Close stops it.
 */
#include "media_engine/ztav/movie_engine/movie_converter.h"

#include "tests/media_engine/ztav/movie_engine/movie_checks.h"
#include "tests/support/files.h"
#include "tests/support/media_files.h"

#include <gtest/gtest.h>

#include <chrono>

namespace fs = std::filesystem;
using namespace test_support;

namespace ztav::test {
namespace {

/// Answers the job's last progress.
double Convert(const std::string& source, const fs::path& output, int startMs, int endMs)
{
    const auto converter = MovieConverter::Create();
    EXPECT_EQ(converter->Open(source.c_str(), output.c_str()), 0);
    converter->AddRange(startMs, endMs);
    converter->Resume();
    return WaitForEnd(*converter);
}

TEST(MovieConverter, CutsARangeInStepWhateverTheContainer)
{
    const fs::path clip = makeFlashAndBeepClip("clip.mp4", {8});
    // A transport stream has no index and does not start at 0; here its key frames are far apart as well.
    const fs::path stream = scratchDir() / "clip.ts";
    // At 25 pictures a second -g 100 puts key frames 4 s apart, and -sc_threshold 0 keeps the
    // flashes from adding more. The cut at 3200 ms therefore lies far behind the key frame at 0,
    // from which decoding has to start.
    ffmpeg({"-i", clip, "-c:v", "libx264", "-g", "100", "-sc_threshold", "0", "-c:a", "copy", stream});
    Clip variable{8};
    variable.variableFrameRate = true;

    for (const fs::path& source : {clip, stream, makeFlashAndBeepClip("variable.mp4", variable)}) {
        SCOPED_TRACE(source);
        const fs::path output = scratchDir() / "out.mp4";
        ASSERT_EQ(Convert(source, output, 3200, 6200), 100);

        EXPECT_EQ(codecs(output), "aac,h264");
        EXPECT_NEAR(probeSeconds(output), 3.0, 0.05);
        // The sound of the transport stream begins with the encoder's 23 ms of priming.
        const int leadMs = source == stream ? 23 : 0;
        // Beeps at 3500, 4500 and 5500 ms of the source, less the 3200 ms cut away, give 300, 1300
        // and 2300.
        EXPECT_TRUE(AreNear(beepStarts(output), {300 + leadMs, 1300 + leadMs, 2300 + leadMs}, 3));
        // At 25 pictures a second the flash begins 20 ms after the beep.
        EXPECT_TRUE(
            AreNear(flashStarts(output), {320 + leadMs, 1320 + leadMs, 2320 + leadMs}, source == clip ? 1 : 30));
    }
}

TEST(MovieConverter, TurnsSoundIntoMp3AtFullLength)
{
    const std::pair<const char*, Tone> cases[] = {
        {"tone.wav", {3, 440, 22050, 1}}, {"surround.wav", {3, 440, 48000, 6}}, {"tone.wma", {3}}};
    for (const auto& [name, tone] : cases) {
        SCOPED_TRACE(name);
        const fs::path source = makeTone(name, tone);
        const fs::path output = scratchDir() / "out.mp3";
        // The range is far longer than the 3 s of sound, so the job ends with the source and still
        // counts as complete.
        ASSERT_EQ(Convert(source, output, 0, 60'000), 100);
        EXPECT_EQ(codecs(output), "mp3");
        EXPECT_NEAR(soundLengthMs(output), soundLengthMs(source), source.extension() == ".wma" ? 50 : 2);
    }
}

TEST(MovieConverter, SkipsDamagedPacketsButFailsOnACutOrIncompleteSource)
{
    const fs::path clip = makeFlashAndBeepClip("clip.mp4", {4});
    const fs::path output = scratchDir() / "out.mp4";

    const fs::path damaged = scratchDir() / "damaged.mp4";
    // The expression is 1 for packet 50 and 0 for the others, so just that packet of a stream is
    // spoilt. With faststart the index comes first, and the file cut in half below still has it.
    ffmpeg({"-i", clip, "-c", "copy", "-bsf", "noise=amount=eq(n\\,50)", "-movflags", "faststart", damaged});
    ASSERT_EQ(Convert(damaged, output, 0, 4000), 100);
    EXPECT_NEAR(probeSeconds(output), 4.0, 0.05);

    const std::string bytes = readFile(damaged);
    EXPECT_EQ(Convert(writeFile(scratchDir() / "cut.mp4", bytes.substr(0, bytes.size() / 2)), output, 0, 4000), -1);

    const fs::path folder = scratchDir() / "hls";
    const EncryptedHls hls = makeEncryptedHls(clip, folder, folder.string() + "/");
    EXPECT_EQ(Convert(hls.playlist, output, 0, 4000), 100);
    fs::remove(folder / "segment2.ts");
    EXPECT_EQ(Convert(hls.playlist, output, 0, 4000), -1);
}

TEST(MovieConverter, FailsOnAFullDisk)
{
    EXPECT_EQ(Convert(makeFlashAndBeepClip("clip.mp4"), fullDiskPath("full.mp4"), 0, 2000), -1);
    EXPECT_EQ(Convert(makeTone("tone.wav"), fullDiskPath("full.mp3"), 0, 1000), -1);
}

TEST(MovieConverter, DescribesAndRefusesSources)
{
    const fs::path song = scratchDir() / "song.mp3";
    // d=0.04 gives one picture, stored in the mp3 as a cover; HasVideo does not count it as video.
    ffmpeg({"-i", makeTone("tone.wav"), "-f", "lavfi", "-i", "color=s=16x16:d=0.04", "-map", "0", "-map", "1", song});
    const fs::path text = writeFile(scratchDir() / "text.mp4", "no movie");
    const fs::path output = scratchDir() / "out.mp3";

    const auto converter = MovieConverter::Create();
    EXPECT_EQ(converter->HasVideo(song.c_str()), -1);
    EXPECT_EQ(converter->HasAudio(song.c_str()), 0);
    EXPECT_EQ(converter->HasAudio(text.c_str()), -1);
    EXPECT_EQ(converter->Open(text.c_str(), output.c_str()), -1);
    // text is a plain file, so no output can be created below it. The refused calls leave the
    // converter free for the valid Open.
    EXPECT_EQ(converter->Open(song.c_str(), (text / "out.mp3").c_str()), -1);
    EXPECT_EQ(converter->GetProgress(), -1);

    ASSERT_EQ(converter->Open(song.c_str(), output.c_str()), 0);
    EXPECT_EQ(converter->Open(song.c_str(), output.c_str()), -1);
    EXPECT_EQ(converter->IsPaused(), 0);
    EXPECT_EQ(converter->GetProgress(), 0);
    EXPECT_EQ(converter->AddRange(600, 900), 0);
    EXPECT_EQ(converter->AddRange(600, 900), -1);
    EXPECT_EQ(converter->AddRange(0, 200), 0);
    converter->Resume();
    EXPECT_EQ(WaitForEnd(*converter), 100);
    EXPECT_EQ(converter->GetLeftTimeMs(), 0);
    // The refused duplicate adds nothing: 300 ms and 200 ms make 500, where counting it twice
    // would give 800.
    EXPECT_NEAR(soundLengthMs(output), 500, 2);
}

TEST(MovieConverter, CloseInterruptsAStalledSource)
{
    // Declared before the converter and so destroyed after it: the source keeps stalling until the
    // converter has gone.
    const StallingServer server(makeFlashAndBeepClip("clip.flv", {12}));
    const auto converter = MovieConverter::Create();
    ASSERT_EQ(converter->Open(server.url().c_str(), (scratchDir() / "out.mp4").c_str()), 0);
    converter->AddRange(0, 12'000);
    converter->Resume();
    // The server sends three quarters of the file, so above 65 percent the job is about to run out
    // of data.
    ASSERT_TRUE(waitUntil([&] { return converter->GetProgress() > 65; }));

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(converter->Close(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)); // less than the time-out
    EXPECT_EQ(converter->IsRunning(), -1);
}

} // namespace
} // namespace ztav::test
