/*
 * Compares what comes out of the engine with media whose content is known to the picture and the
 * sample. Pictures are identified by their grey value, sound by its number of samples and its
 * pitch. Tests generate a file with ffmpeg, open it at some position, play it and check the
 * recorded notifications against the expected numbers. Those of a stream add up across replays, so
 * later checks work with totals or with the number of pictures shown before.
 */
#include "tests/sdk/engine/engine_fixture.h"

namespace stream_test {
namespace {

using namespace test_support;
using PlaybackTest = EngineFixture;

// Samples per second of the recorded output; durations in seconds are multiplied by it to get
// sample counts.
constexpr int kRate = 44100;

/// The n-th picture, 25 to a second, is a grey of twice n. Key frames are two seconds apart.
std::filesystem::path makeCountingClip(const std::string& name)
{
    const std::filesystem::path path = scratchDir() / name;
    // Near-lossless coding and the full-range format keep the greys exact enough to read a number
    // back, the highest being 2 * 99 = 198. A group of 50 pictures with scene detection off fixes
    // the key frames at pictures 0 and 50.
    ffmpeg({"-f",
            "lavfi",
            "-i",
            "color=s=64x64:r=25:d=4,format=gray,geq=lum=2*N",
            "-f",
            "lavfi",
            "-i",
            "sine=d=4",
            "-c:v",
            "libx264",
            "-crf",
            "1",
            "-g",
            "50",
            "-sc_threshold",
            "0",
            "-pix_fmt",
            "yuvj420p",
            "-c:a",
            "aac",
            path});
    return path;
}

int numberOf(const Picture& picture)
{
    // Adding one before halving tolerates a grey that came out one too dark: both 149 and 150 give
    // picture 75.
    return (picture.centre[1] + 1) / 2;
}

/// Leaves out the runs of silence that a starved machine may put in.
std::vector<int16_t> withoutDropouts(const std::vector<int16_t>& sound)
{
    std::vector<int16_t> kept;
    // Each run of zeros shrinks to a single one, while other repeated samples stay: 0 0 0 5 5
    // becomes 0 5 5.
    std::unique_copy(sound.begin(), sound.end(), std::back_inserter(kept),
                     [](int a, int b) { return a == 0 && b == 0; });
    return kept;
}

// Counts the upward zero crossings, one for each period, and relates them to the duration. 440
// crossings in 44100 samples give 440 Hz. The sound must not be empty.
double pitchOf(const std::vector<int16_t>& sound)
{
    int periods = 0;
    for (size_t i = 1; i < sound.size(); ++i)
        periods += sound[i - 1] < 0 && sound[i] >= 0;
    return periods * double{kRate} / sound.size();
}

TEST_F(PlaybackTest, PlaysPicturesAndSoundToTheEndAndThenAgain)
{
    Clip clip{1};
    clip.color = "red";
    const Ear ear;
    Stream& stream = open(makeFlashAndBeepClip("clip.mp4", clip));
    EXPECT_NEAR(engine->getDuration(stream.id), 1000, 30);

    const Notifications seen = playToEnd(stream);
    EXPECT_EQ(seen.completed, 1);
    EXPECT_EQ(engine->getState(stream.id), TYVStateCompleted);
    EXPECT_EQ(engine->getPlayableDuration(stream.id), engine->getDuration(stream.id));
    EXPECT_TRUE(std::is_sorted(seen.positions.begin(), seen.positions.end()));
    // The beep lasts 0.2 s, about 8820 samples, with a tenth of that as tolerance.
    EXPECT_NEAR(withoutDropouts(ear.sound()).size(), 0.2 * kRate, 0.02 * kRate);
    ASSERT_GT(seen.pictures.size(), 3u);
    const Picture& first = seen.pictures.front();
    EXPECT_EQ(std::pair(first.width, first.height), std::pair(320, 180));
    // Bytes come in the order red, green, blue, alpha, so a red clip has a high first and a low
    // third one.
    EXPECT_GT(first.centre[0], 240);
    EXPECT_LT(first.centre[2], 15);
    EXPECT_EQ(first.centre[3], 255);

    // The total rises to 2 because the same stream is started again without being reopened.
    EXPECT_EQ(playToEnd(stream).completed, 2);
    EXPECT_GE(ear.onsets().size(), 2u);
}

TEST_F(PlaybackTest, ChangesTheSpeedAndKeepsThePitch)
{
    const std::string tone = makeTone("tone.wav", {1, 440, 22050});
    for (const float rate : {0.5f, 1.0f, 2.0f}) {
        SCOPED_TRACE(rate);
        const Ear ear;
        playToEnd(open(tone), rate);
        const std::vector<int16_t> sound = withoutDropouts(ear.sound());
        // Rate 0.5 gives 88200 samples and rate 2 gives 22050. The source has half the output
        // rate, so a missing conversion would show here as well.
        EXPECT_NEAR(sound.size(), kRate / rate, 0.08 * kRate);
        // Merely playing the samples faster would turn 440 Hz into 880 at rate 2.
        EXPECT_NEAR(pitchOf(sound), 440, 10);
    }
}

TEST_F(PlaybackTest, StartsAndSeeksAtTheExactPicture)
{
    const std::filesystem::path movie = makeCountingClip("count.mp4");
    ffmpeg({"-i", movie, "-c", "copy", scratchDir() / "count.ts"});
    const std::filesystem::path playlist = makeEncryptedHls(movie, "hls", "", 2).playlistPath;

    for (const std::filesystem::path& path : {movie, scratchDir() / "count.ts", playlist}) {
        SCOPED_TRACE(path);
        // In transport streams the sound begins 23 ms before the pictures, so the targets lie late in their picture.
        const Stream& stream = open(path, 3030);
        ASSERT_TRUE(waitUntil([&] { return !stream.seen().pictures.empty(); }));
        // A picture lasts 40 ms, so 3030 ms falls into picture 75, which spans 3000 to 3040.
        EXPECT_EQ(numberOf(stream.seen().pictures.front()), 75);

        int seeks = 0;
        // The targets are the last picture before a key frame, the first of all, the key frame
        // itself, the last of the clip and one far back. A player that stops at the nearest key
        // frame would miss 49, 99 and 10.
        for (const int number : {49, 0, 50, 99, 10}) {
            // While paused, no picture of the old position can slip in between counting the shown
            // ones and starting again.
            engine->pause(stream.id);
            engine->seek(stream.id, number * 40 + 30);
            ++seeks;
            ASSERT_TRUE(waitUntil([&] { return stream.seen().seeks == seeks; }));
            EXPECT_EQ(engine->getCurrentPosition(stream.id),
                      std::min(number * 40 + 30, engine->getDuration(stream.id) - 1));
            const size_t shown = stream.seen().pictures.size();
            engine->start(stream.id);
            ASSERT_TRUE(waitUntil([&] { return stream.seen().pictures.size() > shown; }));
            EXPECT_EQ(numberOf(stream.seen().pictures[shown]), number);
        }
        engine->stop(stream.id);
    }
}

TEST_F(PlaybackTest, StartsTheSoundAtTheExactTime)
{
    for (const char* name : {"tone.wav", "tone.mp3", "tone.m4a"}) {
        SCOPED_TRACE(name);
        const Ear ear;
        EXPECT_EQ(playToEnd(open(makeTone(name, {3}), 2700)).completed, 1);
        // Of 3 s, 0.3 s remain, about 13230 samples with 441 as tolerance. Packets of the
        // compressed formats last longer than these 10 ms, so the start has to be cut inside a
        // packet.
        EXPECT_NEAR(withoutDropouts(ear.sound()).size(), 0.3 * kRate, 0.01 * kRate);
    }
}

TEST_F(PlaybackTest, PlaysMediaWhoseStreamsDifferInLength)
{
    for (const auto& [picture, sound] : {std::pair{"0.3", "6"}, {"6", "0.3"}, {"6", ""}}) {
        SCOPED_TRACE(std::string(picture) + " " + sound);
        const std::filesystem::path path = scratchDir() / (std::string(picture) + "_" + sound + ".mp4");
        const std::string audio = *sound ? std::string(";sine=d=") + sound + "[out1]" : "";
        ffmpeg({"-f", "lavfi", "-i", std::string("color=s=64x64:d=") + picture + "[out0]" + audio, path});
        // 5000 ms lies beyond the end of the shorter stream, yet a picture must appear even when
        // the pictures ended long before.
        for (const int startMs : {0, 5000}) {
            const Notifications seen = playToEnd(open(path, startMs), 8);
            EXPECT_EQ(seen.completed, 1);
            EXPECT_FALSE(seen.pictures.empty());
        }
    }
}

TEST_F(PlaybackTest, PicturesGoOnWhenTheSoundEndsLongBeforeTheBufferDoes)
{
    const std::filesystem::path path = scratchDir() / "large.nut";
    // Uncompressed pictures take over 300,000 bytes each, so they fill a buffer quickly while no
    // more sound arrives.
    ffmpeg({"-f", "lavfi", "-i", "color=s=640x480:d=3[out0];sine=d=0.2[out1]", "-c:v", "rawvideo", path});
    EXPECT_EQ(playToEnd(open(path), 4).completed, 1);
}

TEST_F(PlaybackTest, FillsOddSizesAndCentresThePictureInALargerFrame)
{
    const std::filesystem::path path = scratchDir() / "odd.mkv";
    // ffv1 is lossless, so white stays white up to the last pixel.
    ffmpeg({"-f", "lavfi", "-i", "color=white:s=102x50:d=0.2", "-c:v", "ffv1", path});
    Stream& stream = open(path);
    EXPECT_GT(playToEnd(stream).pictures.back().lastPixel[0], 240);

    // Narrower than the 102 pixels of the picture, this size is refused, while the larger one
    // below is accepted.
    EXPECT_FALSE(engine->setVideoOutputParam(stream.id, 16, 100, TYVVideoFormatRGBA));
    EXPECT_TRUE(engine->setVideoOutputParam(stream.id, 300, 200, TYVVideoFormatRGBA));
    const Picture framed = playToEnd(stream).pictures.back();
    EXPECT_EQ(std::pair(framed.width, framed.height), std::pair(300, 200));
    EXPECT_GT(framed.centre[0], 240);
    // The picture is centred, so the last pixel belongs to the border, which is zero in all four
    // bytes including alpha.
    EXPECT_EQ(framed.lastPixel, (std::array<unsigned char, 4>{}));

    const size_t shown = stream.seen().pictures.size();
    engine->setVideoOutputParam(stream.id, 4096, 2161, TYVVideoFormatRGBA);
    // At this size the medium still plays to its end but no picture is delivered.
    EXPECT_EQ(playToEnd(stream).pictures.size(), shown);
}

TEST_F(PlaybackTest, BadFilesEndInAnError)
{
    const std::filesystem::path whole = scratchDir() / "whole.mp4";
    // faststart moves the index in front of the media data, so a file damaged in its second half
    // can still be opened.
    ffmpeg({"-i", makeFlashAndBeepClip("clip.mp4", {6}), "-c", "copy", "-movflags", "faststart", whole});
    const std::string bytes = readFile(whole);
    // The middle of the media data: with mdat at 10,000 in a file of 110,000 bytes this is 60,000.
    const size_t half = (bytes.find("mdat") + bytes.size()) / 2;

    EXPECT_EQ(open(scratchDir() / "missing.mp4").seen().prepared, TYVStateError);
    EXPECT_EQ(open(writeFile(scratchDir() / "text.mp4", "no medium")).seen().prepared, TYVStateError);
    // The first file simply ends there; the second keeps its full length but continues with bytes
    // that are no media.
    for (const std::string& damaged : {bytes.substr(0, half), bytes.substr(0, half).append(bytes.size() - half, 'x')}) {
        Stream& stream = open(writeFile(scratchDir() / "damaged.mp4", damaged));
        const Notifications seen = playToEnd(stream, 8);
        EXPECT_EQ(seen.errors.size(), 1u);
        EXPECT_EQ(seen.completed, 0);
        EXPECT_EQ(engine->getState(stream.id), TYVStateError);
        engine->stop(stream.id);
    }
}

} // namespace
} // namespace stream_test
