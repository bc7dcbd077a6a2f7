/*
 * Plays generated tones and clips through the real media engine in the audio and video player
 * widgets and checks what the controls show. The tests act as a user would, through the play
 * button, the slider and clicks, then spin the event loop until the expected state arrives,
 * because durations, frames and positions are reported later. The fixture starts the engine before
 * each test and stops it afterwards. One test outside the fixture checks how milliseconds become
 * the remaining time text.
 */
#include "base/widgets/slider.h"
#include "editor/items/media/audio_player_widget.h"
#include "editor/items/media/media_time.h"
#include "editor/items/media/video_player_widget.h"
#include "editor/services/settings/global_settings.h"
#include "media/media_engine.h"
#include "player/view/media/video_widget.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/ear.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace test_support;

// Whole seconds are cut, not rounded, with one second as the floor: 1999 ms gives 00:01 and so do
// 0 and -1. Minutes never roll over into hours, so 6000000 ms, which is 6000 seconds, reads
// 100:00.
TEST(MediaTimeTest, ShowsAtLeastOneSecondAndUncappedMinutes)
{
    const std::pair<qint64, const char*> cases[] = {{-1, "00:01"},   {0, "00:01"},     {1000, "00:01"},
                                                    {1999, "00:01"}, {61000, "01:01"}, {6000000, "100:00"}};
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(media_time::remainingText(ms), text) << ms;
}

// Each test gets its own engine. The widgets are locals of the test bodies, so they are destroyed
// before the fixture's destructor shuts the engine down.
class PlayerWidgets : public testing::Test
{
protected:
    PlayerWidgets()
    {
        useSilentOutput();
        // A constructor cannot use the ASSERT_ macros, which return from the function, so a failed
        // start is reported and the test body still runs.
        EXPECT_TRUE(ztcm::MediaEngine::init({}));
    }
    ~PlayerWidgets() override { ztcm::MediaEngine::uninit(); }

    static QString tone(double seconds) { return toQString(makeTone("tone.wav", {seconds})); }
    // The frames are 160 by 120 pixels, a size that the resolution and poster checks rely on.
    static QString clip(double seconds) { return toQString(makeFlashAndBeepClip("clip.mp4", {seconds, 160, 120})); }
};

TEST_F(PlayerWidgets, AudioProbesItsDurationAndPlaysToTheEnd)
{
    AudioPlayerWidget widget;
    widget.resize(405, 60);
    widget.show();
    EXPECT_EQ(widget.timeLabel()->text(), "00:01");
    EXPECT_FALSE(widget.playButton()->isEnabled());

    // A duration of -1 means unknown: the button is enabled at once, while the length arrives
    // later through the event loop.
    widget.setMediaUrl(tone(1.5), -1);
    EXPECT_TRUE(widget.playButton()->isEnabled());
    ASSERT_TRUE(spinUntil([&] { return widget.duration() > 0; }));
    EXPECT_NEAR(widget.duration(), 1500, 60);
    EXPECT_EQ(widget.slider()->maximum(), widget.duration());

    // Connected after the duration has arrived, so that whatever the slider does while its range
    // is set is not recorded. From here a valueChanged would count as a seek, and playback has to
    // move the slider without sending one.
    std::vector<int> positions;
    QObject::connect(widget.slider(), &QSlider::valueChanged, &widget, [&](int v) { positions.push_back(v); });
    widget.playButton()->click();
    EXPECT_TRUE(widget.playButton()->isChecked());
    // Seeing the slider beyond 300 ms first proves that the tone got under way, so the button
    // coming up afterwards marks the end of a real play.
    ASSERT_TRUE(spinUntil([&] { return widget.slider()->value() > 300; }));
    ASSERT_TRUE(spinUntil([&] { return !widget.playButton()->isChecked(); }));
    // Reaching the end rewinds to 0, unlike pause(), which keeps the position.
    EXPECT_EQ(widget.slider()->value(), 0);
    EXPECT_TRUE(positions.empty()) << "position reports must not seek";
}

TEST_F(PlayerWidgets, AKnownDurationLetsADragBeforeTheFirstPlayChooseTheStart)
{
    AudioPlayerWidget audio;
    audio.resize(405, 60);
    audio.setMediaUrl(tone(3), 3000);
    EXPECT_EQ(audio.slider()->maximum(), 3000);
    // Setting the value stands for the user's drag. The wait below asks for more than 2050 because
    // the slider already stands at 2000 and must be seen to advance.
    audio.slider()->setValue(2000);
    audio.playButton()->click();
    ASSERT_TRUE(spinUntil([&] { return audio.slider()->value() > 2050; }));
    audio.pause();
    EXPECT_FALSE(audio.playButton()->isChecked());
    EXPECT_GT(audio.slider()->value(), 2000) << "pausing keeps the position";

    VideoPlayerWidget video(false);
    video.resize(320, 180);
    video.setMediaUrl(clip(3), 3000, {});
    EXPECT_EQ(video.progress()->maximum(), 3000);
    video.progress()->setValue(2000);
    video.playButton()->click();
    ASSERT_TRUE(spinUntil([&] { return video.progress()->value() > 2050; }));
    video.pause();
}

TEST_F(PlayerWidgets, StartingOnePlayerPausesTheOther)
{
    AudioPlayerWidget audio;
    VideoPlayerWidget video(false);
    // Five seconds leave time for both switches. A player that reaches its end releases its button
    // too, so a short medium could pass for one that was paused by the other player.
    audio.setMediaUrl(tone(5), 5000);
    video.setMediaUrl(clip(5), 5000, {});
    audio.playButton()->click();
    // The button is checked as soon as it is clicked, so the test waits for isPlaying() before it
    // starts the second player.
    ASSERT_TRUE(spinUntil([&] { return audio.isPlaying(); }));
    video.playButton()->click();
    ASSERT_TRUE(spinUntil([&] { return !audio.playButton()->isChecked(); }));
    EXPECT_TRUE(video.playButton()->isChecked());
    audio.playButton()->click();
    ASSERT_TRUE(spinUntil([&] { return !video.playButton()->isChecked(); }));
}

TEST_F(PlayerWidgets, APlayStartedBeforeTheProbeOfAnUnknownDurationGoesOn)
{
    AudioPlayerWidget audio;
    audio.setMediaUrl(tone(3), -1);
    VideoPlayerWidget video(false);
    video.resize(320, 180);
    video.setMediaUrl(clip(3), -1, {});
    // Both widgets are driven through their common base, so the same steps and limits hold for
    // sound and picture.
    for (MediaPlayerFrame* player : {static_cast<MediaPlayerFrame*>(&audio), static_cast<MediaPlayerFrame*>(&video)}) {
        player->playButton()->click();
        // Well past the probe, which is due a quarter of a second after the medium was set.
        EXPECT_TRUE(spinUntil([&] { return player->slider()->value() > 800; }))
            << "the probe stopped the play at " << player->slider()->value() << " ms";
        EXPECT_TRUE(player->isPlaying());
        EXPECT_TRUE(player->playButton()->isChecked());
        // The length must still become known while the medium plays. 2900 leaves 100 ms of
        // tolerance below the nominal three seconds.
        EXPECT_GT(player->duration(), 2900);
        player->pause();
    }
}

TEST_F(PlayerWidgets, CompactAudioAlwaysPlaysFromTheStartBehindItsAnimation)
{
    AudioPlayerWidget widget;
    widget.resize(60, 60);
    widget.setMediaUrl(tone(3), 3000);
    widget.setCompactMode(true);
    widget.show();
    EXPECT_FALSE(widget.slider()->isVisible());
    EXPECT_FALSE(widget.timeLabel()->isVisible());

    // The hidden slider still accepts a value. Had the play started from it, the position would be
    // 2500 or more, so the later check for less than 2000 tells the two starts apart.
    widget.slider()->setValue(2500);
    widget.playButton()->click();
    // Checked without spinning the event loop, so the animation must replace the button within the
    // click itself.
    EXPECT_TRUE(widget.playingLabel()->isVisible());
    EXPECT_FALSE(widget.playButton()->isVisible());
    ASSERT_TRUE(spinUntil([&] { return widget.slider()->value() > 0; }));
    EXPECT_LT(widget.slider()->value(), 2000);

    // The play button is hidden now, so the click goes to the widget at the centre of the
    // animation, and that has to stop the play.
    QTest::mouseClick(&widget, Qt::LeftButton, {}, widget.playingLabel()->geometry().center());
    EXPECT_FALSE(widget.playButton()->isChecked());
    EXPECT_TRUE(widget.playButton()->isVisible());
}

TEST_F(PlayerWidgets, LockedWidgetsAreStoppedAtTheStartAndTakeNoClicks)
{
    AudioPlayerWidget audio;
    audio.resize(405, 60);
    audio.show();
    audio.setMediaUrl(tone(3), 3000);
    audio.playButton()->click();
    ASSERT_TRUE(spinUntil([&] { return audio.slider()->value() > 0; }));
    // Locking stops the play and rewinds, where a pause would leave the slider at its place. The
    // slider is known to be past 0 here, so the check for 0 below means something.
    audio.setLocked(true);
    EXPECT_FALSE(audio.playButton()->isChecked());
    EXPECT_EQ(audio.slider()->value(), 0);
    EXPECT_FALSE(audio.playButton()->isEnabled());
    QTest::mouseClick(audio.playButton(), Qt::LeftButton);
    EXPECT_FALSE(audio.playButton()->isChecked());
    audio.setLocked(false);
    EXPECT_TRUE(audio.playButton()->isEnabled());

    VideoPlayerWidget video(false);
    video.setMediaUrl(clip(2), 2000, {});
    video.setLocked(true);
    EXPECT_FALSE(video.playButton()->isEnabled());
    EXPECT_FALSE(video.progress()->isEnabled());
}

TEST_F(PlayerWidgets, VideoShowsItsFirstFrameAsPosterAndReportsItsSize)
{
    VideoPlayerWidget video(false);
    video.resize(320, 180);
    video.show();
    // The spy is set up before the medium, so that no painted frame is missed.
    QSignalSpy painted(&video, &VideoPlayerWidget::framePainted);
    video.setMediaUrl(clip(1), -1, {});
    // Nothing has been decoded yet, as the event loop has not run since the medium was set.
    EXPECT_TRUE(video.posterFrame().data.isEmpty());
    ASSERT_TRUE(spinUntil([&] { return video.duration() > 0; }));
    // The size is that of the clip, not the widget's 320 by 180.
    EXPECT_EQ(video.resolution(), QSize(160, 120));
    ASSERT_TRUE(spinUntil([&] { return !video.posterFrame().data.isEmpty(); }));
    EXPECT_EQ(video.posterFrame().size, QSize(160, 120));
    ASSERT_TRUE(spinUntil([&] { return painted.count() > 0; }));

    video.playButton()->click();
    // The controls hide as soon as the play starts and return at its end, when a poster must still
    // be there.
    EXPECT_FALSE(video.controlPanel()->isVisible());
    ASSERT_TRUE(spinUntil([&] { return !video.playButton()->isChecked(); }));
    EXPECT_TRUE(video.controlPanel()->isVisible());
    EXPECT_FALSE(video.posterFrame().data.isEmpty());
}

TEST_F(PlayerWidgets, VideoWithCoverShowsTheCover)
{
    // 40 by 30 differs from the clip's 160 by 120, so the size alone tells the cover from a video
    // frame.
    QImage cover(40, 30, QImage::Format_ARGB32);
    cover.fill(Qt::red);
    const QString file = scratchPath("cover.png");
    ASSERT_TRUE(cover.save(file));

    VideoPlayerWidget video(false);
    video.setMediaUrl(clip(1), 1000, file);
    // No spinning comes before this check: the cover has to be in place when setMediaUrl returns.
    EXPECT_EQ(video.posterFrame().size, QSize(40, 30));
    EXPECT_EQ(video.lastFrame().size, QSize(40, 30));
    EXPECT_EQ(video.progress()->maximum(), 1000);
}

TEST_F(PlayerWidgets, TheControlsShowOnThePlayersGround)
{
    initializeEditorStyle();
    QWidget page;
    QPalette white;
    // On a white page a missing button picture would leave white at the button's centre, which is
    // what the colour check looks for.
    white.setColor(QPalette::Window, Qt::white);
    page.setPalette(white);
    page.setAutoFillBackground(true);
    page.resize(480, 330);
    // The audio item paints this ground under its player.
    QLabel ground(&page);
    ground.setPixmap(QPixmap(":/images/widget/audio_bg.png"));
    ground.setGeometry(20, 20, 405, 60);
    // Created after the ground label, the bar lies above it, since later siblings stack on top in
    // Qt.
    AudioPlayerWidget bar(&page);
    bar.setGeometry(20, 20, 405, 60);
    bar.setContentsMargins(8, 5, 24, 5);
    bar.setMediaUrl(tone(3), 3000);
    AudioPlayerWidget icon(&page);
    icon.setGeometry(20, 100, 60, 60);
    icon.setCompactMode(true);
    icon.setMediaUrl(tone(3), 3000);
    VideoPlayerWidget video(false, &page);
    video.setGeometry(120, 100, 320, 200);
    video.setMediaUrl(clip(1), 1000, {});
    ASSERT_TRUE(showAndActivate(page));

    const QImage shot = grab(page, "player_widgets");
    // The button's geometry is relative to the bar, so the bar's position is added to get a point
    // in the page's picture.
    const QPoint buttonCentre = bar.playButton()->geometry().center() + bar.pos();
    EXPECT_FALSE(isNear(shot.pixelColor(buttonCentre), Qt::white)) << "the play button has its picture";
    EXPECT_TRUE(video.controlPanel()->isVisible());
    EXPECT_GT(video.timeLabel()->width(), 0);
}

} // namespace
