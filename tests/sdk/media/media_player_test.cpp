/*
 * Drives a StreamMediaPlayer with short clips and generated tones while the test thread runs the
 * event loop. Opening only begins a load, so each test waits with reaches() for a media status, or
 * with spinUntil() on a signal spy, before it relies on the result. One player and its two spies
 * serve a whole test, and the spies keep counting; a second ending is therefore awaited as a count
 * of 2. The cases cover loading, time slices, seeks, pauses near the end, errors, and what one
 * player tells another.
 */
#include "media/media_player.h"
#include "tests/media/player_fixture.h"

#include <thread>

namespace ztcm {
namespace {

using namespace test_support;

class StreamMediaPlayerTest : public PlayerFixture
{
protected:
    StreamMediaPlayerTest() { player.setVideoOutput(&surface); }

    bool load(const QString& url, qint64 startMs = 0, qint64 endMs = kToMediaEnd, const QByteArray& key = {})
    {
        return player.open(url, {}, key, startMs, endMs) && reaches(player, MediaStatus::Loaded);
    }

    // Must stay above the spies: their initialisers connect to this player, and members are built
    // in declaration order.
    StreamMediaPlayer player;
    QSignalSpy finished{&player, &MediaPlayer::finished};
    QSignalSpy errors{&player, &MediaPlayer::error};
};

TEST_F(StreamMediaPlayerTest, LoadsPlaysAndFinishesOnce)
{
    const QSignalSpy positions(&player, &MediaPlayer::positionChanged);
    ASSERT_TRUE(player.open(clip("clip.mp4", 1.5)));
    EXPECT_EQ(player.mediaStatus(), MediaStatus::Loading);
    player.play();
    // A play() before Loaded is not remembered, which is why it is called again once the medium is
    // there.
    EXPECT_TRUE(player.isStopped());
    ASSERT_TRUE(reaches(player, MediaStatus::Loaded));
    EXPECT_NEAR(player.duration(), 1500, 40);

    player.play();
    ASSERT_TRUE(spinUntil(finished));
    // Delivers what is still queued, so that a second finished signal would be counted below
    // instead of arriving unnoticed.
    drainEvents();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(player.isPaused());
    EXPECT_EQ(player.position(), player.duration());
    EXPECT_GT(positions.count(), 1);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back().format, VideoFrame::Format::Rgba);
    EXPECT_EQ(frames.back().size, QSize(320, 180));
    // 320 × 180 pixels of 4 bytes make 230,400 bytes, so the rows carry no padding.
    EXPECT_EQ(frames.back().data.size(), 320 * 180 * 4);

    // At the end there is nothing left to resume and the player stays paused. Only after the step
    // back to 1200 does resume() play the rest and finish a second time.
    player.resume();
    EXPECT_TRUE(player.isPaused());
    player.setPosition(1200);
    EXPECT_EQ(player.position(), 1200);
    player.resume();
    EXPECT_TRUE(spinUntil(finished, 2));
}

TEST_F(StreamMediaPlayerTest, FinishesAtTheEndTimeAndTakesANewOneWithoutLoadingAgain)
{
    const QString url = tone(60);
    player.setPauseOnFinished(true);
    ASSERT_TRUE(load(url, 10'000, 10'600));
    EXPECT_EQ(player.position(), 10'000);
    player.play();
    ASSERT_TRUE(spinUntil(finished));
    // The position may run a little past the end time. The upper bound only shows that playback
    // did not go on through the 60 s tone.
    EXPECT_GE(player.position(), 10'600);
    EXPECT_LT(player.position(), 50'000);

    // The same url is still open, so just the slice changes and no Loading follows. The end of
    // 99,000 is cut to the duration, which leaves 59,800 to 60,000, or 200 ms to play.
    ASSERT_TRUE(player.open(url, {}, {}, 59'800, 99'000));
    EXPECT_NE(player.mediaStatus(), MediaStatus::Loading);
    EXPECT_EQ(player.endTime(), 60'000);
    player.play();
    EXPECT_TRUE(spinUntil(finished, 2));
}

TEST_F(StreamMediaPlayerTest, WithoutPauseOnFinishedTheSoundPlaysOnIntoTheNextSlice)
{
    constexpr int kRate = 44100;
    const QString url = tone(60);
    const Ear ear;
    const QSignalSpy statuses(&player, &MediaPlayer::mediaStatusChanged);
    ASSERT_TRUE(load(url, 0, 600));
    player.play();
    ASSERT_TRUE(spinUntil(finished));
    EXPECT_TRUE(player.isPaused());
    // The player already reports a pause, yet captured sound has to grow past 1.2 × 44,100 =
    // 52,920 entries.
    EXPECT_TRUE(spinUntil([&] { return ear.sound().size() > 1.2 * kRate; }));

    // Starts exactly where the first slice ended; a different start would need a seek and add to
    // the statuses counted below.
    ASSERT_TRUE(player.open(url, {}, {}, 600, 1200));
    player.play();
    EXPECT_TRUE(spinUntil(finished, 2));
    EXPECT_EQ(statuses.count(), 2); // Loading and Loaded: no seek, no second load
}

TEST_F(StreamMediaPlayerTest, ASeekCompletesEvenWhenAPauseFollowsAtOnce)
{
    ASSERT_TRUE(load(tone(60)));
    player.play();
    // Seeking shows at once but completes later, so the pause falls between the two and must not
    // drop the seek.
    player.setPosition(45'000);
    EXPECT_EQ(player.mediaStatus(), MediaStatus::Seeking);
    player.pause();
    ASSERT_TRUE(reaches(player, MediaStatus::SeekDone));
    EXPECT_NEAR(player.position(), 45'000, 1000);
}

TEST_F(StreamMediaPlayerTest, ASeekWhileLoadingMovesTheStart)
{
    ASSERT_TRUE(player.open(tone(10), {}, {}, 5000));
    // Nothing can be sought yet. The new position replaces the 5000 given to open(), and loading
    // ends at 0.
    player.setPosition(0);
    ASSERT_TRUE(reaches(player, MediaStatus::Loaded));
    EXPECT_EQ(player.position(), 0);
}

TEST_F(StreamMediaPlayerTest, WithAServiceUrlPlaysBothPlaylistTextAndLocalFiles)
{
    const QString path = clip("clip.mp4", 2);
    const EncryptedHls hls = makeEncryptedHls(path.toStdString(), "100%1 hls");
    // With the key file gone, the segments can be decrypted only with the key handed to open() as
    // Base64.
    std::filesystem::remove(hls.playlistPath.parent_path() / "media.key");
    player.setServiceUrl(toQString(hls.playlistPath.parent_path()));
    ASSERT_TRUE(
        load(QString::fromStdString(hls.playlist), 1500, kToMediaEnd, QByteArray::fromStdString(hls.key).toBase64()));
    player.play();
    EXPECT_TRUE(spinUntil(finished));
    // The service url is still set here; a plain local path must not be taken for playlist text or
    // be resolved against it.
    EXPECT_TRUE(load(path));
}

TEST_F(StreamMediaPlayerTest, AMissingFileIsAnErrorAndLeavesThePlayerUsable)
{
    // Opening is accepted even though the file is missing; the failure comes later through the
    // error signal, whose first argument is the code.
    ASSERT_TRUE(player.open(scratchPath("missing.mp4")));
    ASSERT_TRUE(spinUntil(errors));
    EXPECT_EQ(errors[0][0].toInt(), media_error::kOpen);
    EXPECT_EQ(player.mediaStatus(), MediaStatus::NoMedia);
    EXPECT_TRUE(player.url().isEmpty());
    EXPECT_TRUE(load(tone(1)));
    // An empty url is refused at once and leaves the tone from the line above open.
    EXPECT_FALSE(player.open({}));
    EXPECT_TRUE(player.hasOpen());
}

TEST_F(StreamMediaPlayerTest, StartingTellsOnlyTheOthersThatPlay)
{
    const QString url = tone(60);
    StreamMediaPlayer idle;
    StreamMediaPlayer starter;
    const QSignalSpy told(&player, &MediaPlayer::otherBeginToPlay);
    const QSignalSpy idleTold(&idle, &MediaPlayer::otherBeginToPlay);
    ASSERT_TRUE(starter.open(url) && load(url) && reaches(starter, MediaStatus::Loaded));
    // Plays first, so that starter has one playing player to tell. The idle one has opened nothing
    // and hears of neither start.
    player.play();
    starter.play();
    EXPECT_EQ(told.count(), 1);
    EXPECT_EQ(idleTold.count(), 0);
}

TEST_F(StreamMediaPlayerTest, APauseAtTheLastPositionStillFinishes)
{
    // As a story's clock does in the last moments of a page.
    QObject::connect(&player, &MediaPlayer::positionChanged, &player, [&](qint64 position) {
        // Pauses from inside the player's own position signal, just as the end is reached and
        // before finished has been sent.
        if (position >= player.endTime())
            player.pause();
    });
    ASSERT_TRUE(load(tone(0.8)));
    player.play();
    // A busy machine: the medium has played to its end before this thread hears of any position.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    // Events are handled again only from here, long after the 0.8 s tone ran out. The late
    // position triggers the pause above, which must not swallow the ending.
    ASSERT_TRUE(spinUntil(finished));
    EXPECT_TRUE(player.isPaused());
    EXPECT_EQ(player.position(), player.endTime());
    drainEvents();
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(StreamMediaPlayerTest, MayStopItselfWhenItEnds)
{
    // The player is stopped from within its own signal. It still has to send finished, and ends up
    // stopped with nothing open rather than paused.
    QObject::connect(&player, &MediaPlayer::endPlay, &player, &MediaPlayer::stop);
    ASSERT_TRUE(load(tone(0.1)));
    player.play();
    ASSERT_TRUE(spinUntil(finished));
    EXPECT_TRUE(player.isStopped());
    EXPECT_FALSE(player.hasOpen());
}

} // namespace
} // namespace ztcm
