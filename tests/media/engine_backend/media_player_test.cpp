/*
 * Plays generated media through MediaPlayer and checks its positions, signals, pictures and sound.
 * Most playback goes through expectPlaysToItsEnd, which starts from the current position and
 * follows it to the end time. Pictures arrive in the frames of the fixture once its surface is set
 * as the output, and sound is caught by an Ear made before playing. The clips flash white from 500
 * to 700 ms of each second, which makes a position visible in a picture.
 */
#include "media/media_player.h"

#include "media/media_facts.h"
#include "tests/media/player_fixture.h"
#include "tests/support/loopback_server.h"

#include <QImage>

#include <algorithm>

namespace ztcm {
namespace {

using namespace test_support;

class EngineMediaPlayer : public PlayerFixture
{
protected:
    /// Plays on from where the player stands, and checks the way to its end time.
    static void expectPlaysToItsEnd(MediaPlayer& player)
    {
        QSignalSpy finished(&player, &MediaPlayer::finished);
        // Begins with the present position, so that a jump back at the start of playing breaks the
        // sorted order too.
        std::vector<qint64> positions{player.position()};
        // The spy doubles as the context of the connection, which therefore ends with this call.
        // The lambda would otherwise write to a vector that is gone when the player moves again.
        QObject::connect(&player, &MediaPlayer::positionChanged, &finished,
                         [&](qint64 ms) { positions.push_back(ms); });
        player.play();
        ASSERT_TRUE(spinUntil(finished));
        ASSERT_TRUE(spinUntil([&] { return !player.hasOpen(); }));
        // Lets signals that are still queued arrive, so that a second finished would be counted.
        drainEvents();
        EXPECT_EQ(finished.count(), 1);
        EXPECT_TRUE(player.isPaused());
        EXPECT_GT(positions.size(), 2u);
        EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end())) << testing::PrintToString(positions);
        EXPECT_EQ(positions.back(), player.endTime());
    }

    // The first byte is the blue of the top left pixel, high in a white flash and low in the dark
    // picture between flashes.
    bool showsWhite() const { return !frames.empty() && static_cast<uchar>(frames.back().data.at(0)) > 220; }

    MediaPlayer player;
};

TEST_F(EngineMediaPlayer, PlaysAVideoAtTheSurfacesSizeAndReopensForASeekAfterItsEnd)
{
    surface.setResolution({160, 90});
    player.setVideoOutput(&surface);
    ASSERT_TRUE(player.open(clip("clip.mp4", 1)));
    const MediaInfo info = player.mediaInfo();
    EXPECT_EQ(std::tuple(info.videoCodec, info.audioCodec, info.videoFrameRate, info.audioSampleRate),
              std::tuple(MediaInfo::kH264, MediaInfo::kAac, 25, 44100));
    // The info gives the size of the file, 320 x 180, while the pictures below come in the 160 x
    // 90 of the surface.
    EXPECT_EQ(info.resolution, QSize(320, 180));

    expectPlaysToItsEnd(player);
    ASSERT_GT(frames.size(), 2u);
    EXPECT_EQ(frames.back().size, QSize(160, 90));
    EXPECT_EQ(frames.back().data.size(), 160 * 90 * 4);

    // The medium was closed at its end, so this seek has to open it again. 600 lies within the
    // flash and 300 before it.
    player.setPosition(600);
    EXPECT_TRUE(player.hasOpen());
    EXPECT_TRUE(spinUntil([&] { return showsWhite(); }));
    player.setPosition(300);
    EXPECT_TRUE(spinUntil([&] { return !showsWhite(); }));
}

TEST_F(EngineMediaPlayer, PlaysAllOfTheSoundInAnyFormat)
{
    const std::pair<const char*, Tone> cases[] = {{"stereo.mp3", {0.5}},
                                                  {"odd_rate.wav", {0.5, 440, 22050, 1}},
                                                  {"surround.wav", {0.5, 440, 48000, 6}},
                                                  {"high_rate.wav", {0.5, 440, 384000, 2}}};
    for (const auto& [name, tone] : cases) {
        SCOPED_TRACE(name);
        const Ear ear;
        ASSERT_TRUE(player.open(toQString(makeTone(name, tone))));
        expectPlaysToItsEnd(player);
        // Counted at 48 samples a millisecond: of the 24,000 in half a second at least 23,760 must
        // be heard, whatever the rate and channels of the file.
        EXPECT_GT(ear.sound().size(), 48 * 495u);
    }
}

TEST_F(EngineMediaPlayer, PlaysPicturesWithoutSoundAndBeyondIt)
{
    Clip silent{1};
    silent.withSound = false;
    const auto pictures = makeFlashAndBeepClip("silent.mp4", silent);
    // Cuts the sound at 0.3 s and copies the pictures, which go on for 4 s, so playing must not
    // end with the sound.
    ffmpeg({"-i", makeFlashAndBeepClip("long.mp4", {4}), "-af", "atrim=end=0.3", "-c:v", "copy",
            scratchDir() / "short_sound.mp4"});
    player.setVideoOutput(&surface);
    for (const QString& path : {toQString(pictures), scratchPath("short_sound.mp4")}) {
        ASSERT_TRUE(player.open(path));
        // Drops pictures of the previous round and of the opening; only those shown while playing
        // count.
        frames.clear();
        expectPlaysToItsEnd(player);
        EXPECT_GT(frames.size(), 2u);
    }
}

TEST_F(EngineMediaPlayer, PlaysARangeOfAnEncryptedPlaylistGivenAsText)
{
    const EncryptedHls hls = makeEncryptedHls(makeFlashAndBeepClip("clip.mp4", {3}), "hls");
    LoopbackServer server;
    server->set_mount_point("/", scratchDir() / "hls");
    server.start();
    player.setServiceUrl(QString::fromStdString(server.url()));
    player.setVideoOutput(&surface);

    // The first argument is the text of the playlist and not an address. The range starts at 1600,
    // inside the flash from 1500 to 1700, so white shows before play is called.
    ASSERT_TRUE(player.open(QString::fromStdString(hls.playlist), {}, {}, 1600, 2400));
    EXPECT_TRUE(spinUntil([&] { return showsWhite(); }));
    EXPECT_EQ(player.endTime(), 2400);
    expectPlaysToItsEnd(player);
}

TEST_F(EngineMediaPlayer, GoesOnFromWhereItWasPaused)
{
    const Ear ear;
    ASSERT_TRUE(player.open(tone(3)));
    player.play();
    ASSERT_TRUE(spinUntil([&] { return player.position() > 100; }));
    player.pause();
    expectPlaysToItsEnd(player);

    // A pause may repeat a moment, but loses none of the half second that was buffered.
    const std::vector<int16_t> samples = ear.samples();
    const auto audible = std::count_if(samples.begin(), samples.end(), [](int16_t sample) { return sample != 0; });
    // Three seconds are 144,000 samples, and 139,200 must be audible. Losing half a second would
    // leave about 120,000.
    EXPECT_GT(audible, 48 * 2900);
}

TEST_F(EngineMediaPlayer, DoubleSpeedHalvesTheTimeAtTheSamePitch)
{
    const Ear ear;
    player.setSpeed(2);
    ASSERT_TRUE(player.open(tone(2)));
    expectPlaysToItsEnd(player);

    std::vector<int16_t> sound = ear.sound();
    // Removes silent samples, so that gaps in the output add nothing to the length. It also lets
    // the loop below count a period at each direct step from negative to positive.
    sound.erase(std::remove(sound.begin(), sound.end(), 0), sound.end());
    EXPECT_NEAR(sound.size() / 48.0, 1000, 60);
    int periods = 0;
    for (size_t i = 1; i < sound.size(); ++i)
        periods += sound[i - 1] < 0 && sound[i] > 0;
    // Periods per second of output: 440 when the pitch is kept, about 880 if the sound were merely
    // played faster.
    EXPECT_NEAR(periods * 48000.0 / sound.size(), 440, 25);
}

TEST_F(EngineMediaPlayer, TwoPlayAtOnceAndStartingOneTellsTheOther)
{
    MediaPlayer other;
    QSignalSpy told(&player, &MediaPlayer::otherBeginToPlay);
    const QString path = tone(60);
    ASSERT_TRUE(player.open(path) && other.open(path));
    player.play();
    // Starting a player does not tell the player itself.
    EXPECT_EQ(told.count(), 0);
    other.play();
    EXPECT_EQ(told.count(), 1);
    // Being told changes nothing by itself: both positions go on.
    EXPECT_TRUE(spinUntil([&] { return player.position() > 200 && other.position() > 200; }));
}

TEST_F(EngineMediaPlayer, GrabsTrueColoursAtOddSizesAndFullChroma)
{
    // Both sides are odd and the chroma is at full resolution; the pixel checked is the last of
    // the last row, where a wrong row length or rounding would show.
    ffmpeg({"-f", "lavfi", "-i", "color=c=0xe02040:s=64x64:d=1,format=yuv444p,scale=161:91", "-c:v", "libx264",
            scratchDir() / "odd.mp4"});
    ASSERT_TRUE(player.open(scratchPath("odd.mp4")));
    const QImage image = player.grab(500).toImage();
    ASSERT_EQ(image.size(), QSize(161, 91));
    const QColor corner = image.pixelColor(160, 90);
    EXPECT_LT(std::max({qAbs(corner.red() - 0xe0), qAbs(corner.green() - 0x20), qAbs(corner.blue() - 0x40)}), 8);
    // The box of 80 x 80 is an upper bound and the shape is kept: 91 * 80 / 161 is about 45.
    EXPECT_EQ(player.grab(0, 80, 80).size(), QSize(80, 45));
    player.play();
    // While the player plays, a grab gives nothing.
    EXPECT_TRUE(player.grab(0).isNull());
}

TEST_F(EngineMediaPlayer, ASurfaceDestroyedInMidPlayStopsOnlyThePictures)
{
    auto doomed = std::make_unique<MediaVideoSurface>();
    QSignalSpy finished(&player, &MediaPlayer::finished);
    player.setVideoOutput(doomed.get());
    ASSERT_TRUE(player.open(clip("clip.mp4", 1)));
    player.play();
    ASSERT_TRUE(spinUntil([&] { return player.position() > 100; }));
    doomed.reset();
    EXPECT_EQ(player.videoOutput(), nullptr);
    EXPECT_TRUE(spinUntil(finished));
}

TEST_F(EngineMediaPlayer, OpensTheMediumThatIsOpenOnlyForANewRange)
{
    const QString path = tone(3);
    ASSERT_TRUE(player.open(path, {}, {}, 0, 60'000));
    // An end time past the medium is cut to its length.
    EXPECT_EQ(player.endTime(), 3000);
    QSignalSpy statuses(&player, &MediaPlayer::mediaStatusChanged);
    ASSERT_TRUE(player.open(path, {}, {}, 2000, 2500));
    EXPECT_EQ(player.endTime(), 2500);
    EXPECT_EQ(player.position(), 2000);
    // A seek, and no new load.
    EXPECT_EQ(statuses.count(), 2);
    EXPECT_EQ(player.mediaStatus(), MediaStatus::SeekDone);

    // Within the tolerance of where it stands, a seek is not made.
    statuses.clear();
    // Stands at 2000, and 3 ms away is within the tolerance of 5.
    player.setPosition(2003, 5);
    EXPECT_EQ(statuses.count(), 0);
    expectPlaysToItsEnd(player);
}

TEST_F(EngineMediaPlayer, RefusesWhatItCannotOpenAndTriesAgain)
{
    QSignalSpy errors(&player, &MediaPlayer::error);
    const QString path = tone(1);
    EXPECT_FALSE(player.open(path, {}, {}, 500, 400));
    EXPECT_FALSE(player.open(scratchPath("missing.mp3")));
    player.play();
    EXPECT_TRUE(player.isStopped());
    // The reversed range, the missing file and the play with nothing open together signal one
    // error.
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors[0][0], media_error::kOpen);
    EXPECT_TRUE(player.open(path));

    MediaEngine::uninit();
    // The same path opened a moment ago, so the refusal is due to the engine having been shut
    // down.
    EXPECT_FALSE(MediaPlayer().open(path));
}

TEST_F(EngineMediaPlayer, AnswersWhatAFileHoldsForCodeThatLinksNoEngineWhileItRuns)
{
    const QString sound = tone(1.5);
    const std::optional<MediaFacts> video = media_facts::read(clip("facts.mp4", 1));
    ASSERT_TRUE(video);
    EXPECT_NEAR(video->durationMs, 1000, 50);
    EXPECT_EQ(video->resolution, QSize(320, 180));
    const std::optional<MediaFacts> audio = media_facts::read(sound);
    ASSERT_TRUE(audio);
    EXPECT_NEAR(audio->durationMs, 1500, 50);
    // Sound alone has facts too, with an empty size; no value at all means that nothing could be
    // read.
    EXPECT_EQ(audio->resolution, QSize(0, 0));
    EXPECT_FALSE(media_facts::read(scratchPath("missing.mp4")));

    MediaEngine::uninit();
    EXPECT_FALSE(media_facts::read(sound));
}

} // namespace
} // namespace ztcm
