/*
 * Checks how the line player treats requests made before its medium is ready, preloading and
 * failures. Opening is asynchronous: play and seek requests are kept until the medium has loaded,
 * and a stop discards them. The tests make such calls without running the event loop in between,
 * then let it spin until a signal or status arrives.
 */
#include "media/line_media_player.h"
#include "tests/media/player_fixture.h"

namespace ztcm {
namespace {

using namespace test_support;

class StreamLineMediaPlayerTest : public PlayerFixture
{
protected:
    StreamLineMediaPlayerTest() { line.setVideoOutput(&surface); }

    bool open(const QString& url, qint64 startMs = 0, qint64 endMs = kToMediaEnd)
    {
        return line.open(url, {}, {}, startMs, endMs, kSeekToleranceMs);
    }

    StreamLineMediaPlayer line{true};
    // The spies come after the player, since they connect to it during construction.
    QSignalSpy finished{&line, &AbstractLineMediaPlayer::finished};
    QSignalSpy errors{&line, &AbstractLineMediaPlayer::error};
};

TEST_F(StreamLineMediaPlayerTest, RequestsWaitForTheMedium)
{
    ASSERT_TRUE(open(tone(60)));
    // Only the last of these may take effect: the first position reported is at least 59,700, not
    // 10,000.
    for (const int ms : {10'000, 20'000, 59'700})
        line.setPosition(ms, kSeekToleranceMs);
    line.play();
    EXPECT_EQ(line.mediaStatus(), MediaStatus::Loading);
    EXPECT_TRUE(line.isStopped());

    const QSignalSpy positions(&line, &AbstractLineMediaPlayer::positionChanged);
    ASSERT_TRUE(spinUntil(finished));
    EXPECT_GE(positions[0][0].toLongLong(), 59'700);
    EXPECT_EQ(line.position(), 60'000);
}

TEST_F(StreamLineMediaPlayerTest, StopDiscardsWhatWaitsAndSignalsOnce)
{
    const QString url = tone(60);
    const QSignalSpy ends(&line, &AbstractLineMediaPlayer::endPlay);
    open(url);
    line.play();
    line.stop();
    open(url);
    ASSERT_TRUE(reaches(line, MediaStatus::Loaded));
    // The play request belonged to the first opening, so the second must load without starting.
    EXPECT_TRUE(line.isStopped());

    line.play();
    line.stop();
    line.stop();
    // Three stops give one signal, because only the second ended a running playback.
    EXPECT_EQ(ends.count(), 1);
    EXPECT_EQ(line.mediaStatus(), MediaStatus::NoMedia);
}

TEST_F(StreamLineMediaPlayerTest, APreloadedMediumStartsWithoutLoadingAgainAndIsNotSeenBefore)
{
    const QString first = clip("first.mp4", 1, 320);
    const QString second = clip("second.mp4", 1, 160);
    const auto saw = [&](int width) {
        return std::any_of(frames.begin(), frames.end(), [&](const VideoFrame& f) { return f.size.width() == width; });
    };
    open(first);
    line.play();
    // The second round preloads into a player that has been in front.
    int round = 0;
    for (const auto& [next, width] : {std::pair{second, 160}, {first, 320}}) {
        // Removes frames of earlier rounds, which may have the very width that must not appear
        // yet.
        frames.clear();
        line.preloadMedia(next, {}, {}, 0);
        // The spy counts across rounds, so the expected number grows by one each time.
        ASSERT_TRUE(spinUntil(finished, ++round));
        EXPECT_FALSE(saw(width));
        open(next);
        // Checked without running the event loop, so the medium must have been ready already.
        EXPECT_EQ(line.mediaStatus(), MediaStatus::Loaded);
        line.play();
        EXPECT_TRUE(line.isPlaying());
        // The copy is needed because a lambda in C++17 cannot capture a structured binding
        // directly.
        EXPECT_TRUE(spinUntil([&, width = width] { return saw(width); }));
    }
}

TEST_F(StreamLineMediaPlayerTest, APreloadThatIsStillLoadingGetsTheEndTime)
{
    const QString url = tone(60);
    line.preloadMedia(url, {}, {}, 1000);
    // Follows the preload at once, while it is still loading. The new range has to replace the
    // preloaded start, or the end at 2600 would be lost and the tone would run for a minute.
    open(url, 2000, 2600);
    line.play();
    ASSERT_TRUE(spinUntil(finished));
    EXPECT_EQ(line.endTime(), 2600);
}

TEST_F(StreamLineMediaPlayerTest, EveryFailureToOpenIsAnErrorAfterAStop)
{
    open(scratchPath("missing.mp4"));
    line.play();
    ASSERT_TRUE(spinUntil(errors));
    EXPECT_EQ(line.mediaStatus(), MediaStatus::NoMedia);

    MediaEngine::uninit();
    EXPECT_TRUE(open(tone(1)));
    // Without an engine the error arrives during open() itself, although that returns true; no
    // event loop runs in between.
    ASSERT_EQ(errors.count(), 2);
    EXPECT_EQ(errors[1][0].toInt(), media_error::kOpen);
    EXPECT_FALSE(open({}));
}

} // namespace
} // namespace ztcm
