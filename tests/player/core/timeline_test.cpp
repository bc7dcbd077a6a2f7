/*
 * Drives a Timeline by its own timer and by the signals of a fake media player, and checks the
 * times and states it announces. The fixture turns each signal into a word in a log, so a test
 * acts and then compares the whole sequence that heard() hands over. Tests that follow media begin
 * with followMediaFrom(), which makes the media the clock. Those that run on the timer sleep or
 * spin the event loop, and check bounds where the exact time cannot be known.
 */
#include "player/core/timeline.h"

#include "media/abstract_line_media_player.h"
#include "tests/support/qt/event_loop.h"

#include <QThread>

#include <functional>

#include <gtest/gtest.h>

using namespace ztcp;
using test_support::spinUntil;

namespace {

/// Media whose signals the test emits.
class ScriptedMedia : public ztcm::AbstractLineMediaPlayer
{
public:
    qint64 at = 0;
    int stops = 0;
    int notifications = 0;

    qint64 position() const override { return at; }
    qint64 bufferPosition() const override { return at; }
    void stop() override { ++stops; }
    void notifyOtherBeginToPlay() override { ++notifications; }

    void setServiceUrl(const QString&) override {}
    ztcm::MediaVideoSurface* videoOutput() const override { return nullptr; }
    void setVideoOutput(ztcm::MediaVideoSurface*) override {}
    void setSpeed(double) override {}
    ztcm::MediaStatus mediaStatus() const override { return ztcm::MediaStatus::Loaded; }
    ztcm::MediaState state() const override { return ztcm::MediaState::Playing; }
    bool isPlaying() const override { return true; }
    bool isPaused() const override { return false; }
    bool isStopped() const override { return false; }
    qint64 duration() const override { return 0; }
    qint64 endTime() const override { return 0; }
    QSize resolution() const override { return {}; }
    bool isVideo() const override { return false; }
    bool open(const QString&, const QString&, const QByteArray&, qint64, qint64, uint) override { return true; }
    void play() override {}
    void pause() override {}
    void resume() override {}
    void setPosition(qint64, uint) override {}
    void preloadMedia(const QString&, const QString&, const QByteArray&, qint64) override {}
};

class TimelineTest : public testing::Test
{
protected:
    TimelineTest()
    {
        clock.setDuration(600000);
        QObject::connect(&clock, &Timeline::currentTimeChanged, &clock, [this](qint64 time, TimeChangeReason reason) {
            log << QString(reason == TimeChangeReason::Seek ? "seek %1" : "time %1").arg(time);
        });
        QObject::connect(&clock, &Timeline::bufferChanged, &clock,
                         [this](qint64 time) { log << QString("buffer %1").arg(time); });
        QObject::connect(&clock, &Timeline::stateChanged, &clock, [this](PlayState state) {
            // The state's number is the index into these words, so they must stand in the order of
            // PlayState.
            log << QStringList{"running", "paused", "stopped"}[static_cast<int>(state)];
        });
    }

    void followMediaFrom(qint64 position)
    {
        // The position is set before beginToPlay because the timeline takes it as its base: media
        // at 1000 then stand for time 0. The log is emptied last, so that what the start announces
        // does not reach the test.
        media->at = position;
        clock.setAutoTimerAfterPlayMedia(false, false);
        clock.start();
        emit media->beginToPlay();
        log.clear();
    }

    // Empties the log as it reads it, so that each call gives what came since the one before.
    std::string heard() { return std::exchange(log, {}).join(", ").toStdString(); }

    std::unique_ptr<ScriptedMedia> media = std::make_unique<ScriptedMedia>();
    Timeline clock{media.get()};
    QStringList log;
};

} // namespace

TEST_F(TimelineTest, RunsOnItsTimerToTheEndAndAnnouncesThatOnce)
{
    // 200 ms of story at double speed take about 100 ms of real time. Study time is counted in
    // story time and play time in real time, hence the factor of two below.
    clock.setDuration(200);
    clock.setSpeed(2);
    clock.start();
    EXPECT_EQ(media->notifications, 1);
    ASSERT_TRUE(spinUntil([&] { return clock.state() == PlayState::Stopped; }));

    EXPECT_EQ(log.count("time 200"), 1);
    EXPECT_EQ(log.mid(log.size() - 2), QStringList({"time 200", "stopped"}));
    EXPECT_GE(clock.studyDuration(), 200);
    EXPECT_EQ(clock.playDuration() * 2, clock.studyDuration());
    EXPECT_EQ(media->stops, 1);

    // The clock stands at its end, so start() has nothing to run and stop() nothing to change;
    // neither is announced.
    log.clear();
    clock.start();
    clock.stop();
    EXPECT_EQ(heard(), "");
}

TEST_F(TimelineTest, CountsTheTimeOfSlowHandlersButNotOfStalls)
{
    QList<qint64> times;
    QObject::connect(&clock, &Timeline::currentTimeChanged, &clock, [&](qint64 time) {
        times << time;
        QThread::msleep(100);
    });
    clock.start();
    // Blocks the event loop, so no tick can come before 1100 ms have gone by. The first time still
    // stays under 1000, which shows that the stall was not counted in full.
    QThread::msleep(1100);
    ASSERT_TRUE(spinUntil([&] { return times.size() >= 2; }));
    EXPECT_LT(times[0], 1000);
    EXPECT_GE(times[1] - times[0], 20);
    EXPECT_TRUE(spinUntil([&] { return times.size() >= 5; }));
    // Four handlers of 100 ms each lie between these two times; 300 leaves a margin.
    EXPECT_GE(times[4] - times[0], 300);
}

TEST_F(TimelineTest, PauseAddsTheTimeSinceTheLastTickWithoutCountingIt)
{
    clock.setSpeed(2);
    clock.start();
    QThread::msleep(10);
    clock.pause();
    // No tick ran during the sleep, so the pause itself adds the step: at least 10 ms at speed 2
    // make 20. That step is not part of the study time.
    EXPECT_GE(clock.position(), 20);
    EXPECT_EQ(heard(), "running, time " + std::to_string(clock.position()) + ", paused");
    EXPECT_EQ(clock.studyDuration(), 0);
}

TEST_F(TimelineTest, SeekClampsAndKeepsTheStateShortOfTheEnd)
{
    followMediaFrom(0);
    clock.pause();
    // -5 becomes 0, where the clock already is, so nothing is announced. The true in the next seek
    // has the time announced even though it has not changed.
    clock.seek(-5);
    EXPECT_EQ(heard(), "paused");
    clock.seek(0, true);
    clock.seek(40);
    EXPECT_EQ(heard(), "seek 0, buffer 0, seek 40, buffer 40");
    // Clamped to the duration of 600000; arriving there stops even a paused clock.
    clock.seek(999999);
    EXPECT_EQ(heard(), "seek 600000, buffer 600000, stopped");
}

TEST_F(TimelineTest, FollowsTheMediaForwardsOnly)
{
    followMediaFrom(1000);
    // With 1000 as base, 1000 is time 0 and no news, 1400 gives 400, 1300 lies behind and is
    // dropped, and 1500 gives 500. The buffer is shifted likewise: 3000 becomes 2000.
    for (const qint64 position : {1000, 1400, 1300, 1500})
        emit media->positionChanged(position);
    emit media->bufferChanged(3000);
    clock.pause();
    emit media->positionChanged(1600);
    EXPECT_EQ(heard(), "time 400, time 500, buffer 2000, paused");
    EXPECT_EQ(clock.studyDuration(), 500);

    clock.discard();
    // Resuming takes a new base: the media still report 1000 while the time is 500, so 1100 means
    // 500 + 100 = 600. After the error the media are no longer followed, and 1700 has no effect.
    clock.resume();
    emit media->positionChanged(1100);
    emit media->error(ztcm::media_error::kOpen);
    emit media->positionChanged(1700);
    EXPECT_EQ(heard(), "running, time 600, stopped");
    EXPECT_EQ(clock.studyDuration(), 0);
}

TEST_F(TimelineTest, AHandlerThatSeeksBackGivesTheMediaANewBase)
{
    QObject::connect(&clock, &Timeline::currentTimeChanged, &clock, [&](qint64 time, TimeChangeReason reason) {
        if (reason == TimeChangeReason::Seek) {
            media->at = time;
            clock.setAutoTimerAfterPlayMedia(false, false);
        } else if (time == 5000) {
            // Runs while time 5000 is still being announced. The nested seek moves the media to
            // 100 and renews the base, so the later 150 must count as progress from 100, not as a
            // step back from 5000.
            clock.seek(100);
        }
    });
    followMediaFrom(0);
    emit media->positionChanged(5000);
    emit media->positionChanged(150);
    EXPECT_EQ(clock.position(), 150);
}

TEST_F(TimelineTest, TheTimerTakesOverFromMediaThatEndOrAreGone)
{
    followMediaFrom(0);
    clock.setAutoTimerAfterPlayMedia(true, false);
    emit media->endPlay();
    EXPECT_TRUE(spinUntil([&] { return clock.position() > 0; }));

    clock.pause();
    const qint64 paused = clock.position();
    clock.setAutoTimerAfterPlayMedia(false, false);
    // The media go while the clock is paused. The resume must then run on the timer, although the
    // call above asked for none after media.
    media.reset();
    clock.resume();
    EXPECT_TRUE(spinUntil([&] { return clock.position() > paused; }));
}

// On a busy machine the rest of a step can be longer than what is left of the story. The story has then been played to
// its end, and says so as it does at a tick, whether a pause or media that begin to play took that step.
TEST_F(TimelineTest, FinishesWhenTheRestOfAStepReachesTheEnd)
{
    const std::function<void()> takeTheStep[] = {
        [&] { clock.pause(); },
        [&] { emit media->beginToPlay(); },
    };
    for (const auto& step : takeTheStep) {
        // The second round finds the clock stopped at its end, where start() does nothing, so it
        // has to go back to 0 first.
        clock.stop();
        clock.seek(0);
        clock.setDuration(50);
        clock.start();
        log.clear();
        // 80 ms pass without the event loop, so no tick gets in and the step finds more than the
        // 50 ms that were left. The time announced is cut to 50.
        QThread::msleep(80);
        step();
        EXPECT_EQ(heard(), "time 50, stopped");
        EXPECT_EQ(clock.state(), PlayState::Stopped);
    }
}
