/*
 * Checks the player's media widgets by their grabbed pixels, the signals they emit and the state
 * they report. The picture tests hand a VideoWidget the two-coloured frames of flag() and sample
 * points whose colour follows from the layout. The drag and watermark tests send mouse events to
 * the page's window, so that Qt itself picks the widget that receives them. The ClipPlayerTest
 * cases play generated media and wait with spinUntil, since playback takes real time.
 */
#include "player/view/media/audio_player_widget.h"
#include "player/view/media/output_widget.h"
#include "player/view/media/video_player_widget.h"
#include "player/view/media/video_widget.h"
#include "player/view/safe_watermark_widget.h"
#include "tests/player/support/player_test.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace ztcp {
namespace {

using namespace test_support;
using Format = ztcm::VideoFrame::Format;

/// Red above blue.
ztcm::VideoFrame flag(const QSize& size, Format format)
{
    QImage image(size, format == Format::Rgba ? QImage::Format_RGBA8888 : QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(0, 0, size.width(), size.height() / 2, Qt::red);
    // QByteArray copies the bytes, so the frame outlives the local image. With four bytes a pixel
    // the rows need no padding: 40 by 20 gives 3200 bytes.
    return {format, QByteArray(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes())), size};
}

TEST(VideoWidget, ShowsFramesUprightAndLetterBoxed)
{
    VideoWidget widget;
    widget.resize(200, 200);
    ASSERT_TRUE(showAndActivate(widget));

    // Enlarged, at its own size, and reduced so far that it needs mipmaps.
    for (const int width : {40, 200, 1000}) {
        for (const Format format : {Format::Bgra, Format::Rgba}) {
            SCOPED_TRACE(width);
            // A frame twice as wide as high fills rows 50 to 149 of the square widget, with the
            // colours meeting at 100. Rows 48 and 151 lie in the black bars, and red at the top
            // rules out a flipped picture.
            widget.setVideoFrame(flag({width, width / 2}, format));
            const QImage shown = grab(widget);
            EXPECT_TRUE(isNear(shown.pixelColor(100, 48), Qt::black));
            EXPECT_TRUE(isNear(shown.pixelColor(0, 50), Qt::red));
            EXPECT_TRUE(isNear(shown.pixelColor(199, 149), Qt::blue));
            EXPECT_TRUE(isNear(shown.pixelColor(100, 151), Qt::black));
        }
    }

    // One byte short of the 4000 its size calls for, this frame is refused and the earlier picture
    // stays. Drawn, it would be 20 pixels wide around x 100 and leave black at x 5. An empty frame
    // does clear the widget.
    ztcm::VideoFrame broken = flag({10, 100}, Format::Bgra);
    broken.data.chop(1);
    widget.setVideoFrame(broken);
    EXPECT_TRUE(isNear(grab(widget).pixelColor(5, 60), Qt::red));
    widget.setVideoFrame({});
    EXPECT_TRUE(isNear(grab(widget).pixelColor(100, 60), Qt::black));
}

TEST(VideoWidget, KeepsItsPictureInAnotherWindow)
{
    QWidget first;
    QWidget second;
    auto* widget = new VideoWidget(&first);
    widget->resize(100, 100);
    // Reduced so far that it needs mipmaps, in both windows' contexts.
    widget->setVideoFrame(flag({1000, 1000}, Format::Bgra));
    ASSERT_TRUE(showAndActivate(first));
    EXPECT_TRUE(isNear(grab(*widget).pixelColor(50, 10), Qt::red));
    // No frame is set after the move, so the widget must bring its picture along by itself. From
    // here on `second` owns and deletes it.
    widget->setParent(&second);
    ASSERT_TRUE(showAndActivate(second));
    EXPECT_TRUE(isNear(grab(*widget).pixelColor(50, 10), Qt::red));
}

TEST(OutputWidget, StopsAtTheEdgeAndWaitsForTheCursor)
{
    QWidget page;
    page.resize(600, 400);
    OutputWidget frame(&page, 2);
    frame.setGeometry(100, 100, 100, 100);
    frame.movableRect = QRect(0, 0, 301, 301);
    ASSERT_TRUE(showAndActivate(page));
    QSignalSpy moved(&frame, &OutputWidget::moved);
    QSignalSpy clicked(&frame, &OutputWidget::clicked);

    QWindow* screen = page.windowHandle();
    QTest::mouseClick(screen, Qt::LeftButton, {}, {150, 150});
    QTest::mousePress(screen, Qt::LeftButton, {}, {150, 150}, 1000);
    QTest::mouseMove(screen, {450, 150});
    EXPECT_EQ(frame.x(), 200);
    // The press took hold 50 pixels into the frame, which stopped at 200, so a cursor at 251 is
    // still past that point. The next step, 10 to the left, brings the frame to 190. The whole
    // drag emits `moved` once and no `clicked`.
    QTest::mouseMove(screen, {251, 150});
    EXPECT_EQ(frame.x(), 200);
    QTest::mouseMove(screen, {241, 150});
    QTest::mouseRelease(screen, Qt::LeftButton, {}, {241, 150});

    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved[0][0], QPoint(190, 100));
    EXPECT_EQ(clicked.count(), 1);
}

TEST(SafeWatermark, ShowsTheCurrentNameAndLetsClicksThrough)
{
    QPushButton page;
    page.setStyleSheet("QPushButton { background: white; border: none; }");
    page.resize(800, 450);
    ASSERT_TRUE(showAndActivate(page));
    const QImage blank = grab(page);
    SafeWatermarkWidget mark(&page);
    const auto markAs = [&](const QString& name, bool moving) {
        mark.initCopyrightWatermark(moving, true, moving, name);
        mark.showSafeWatermark();
        mark.show();
        return grab(page, "watermark");
    };

    // An empty name must leave the page as it was, even with the moving marks asked for.
    EXPECT_EQ(markAs({}, true), blank);
    const QImage ann = markAs("Ann", false);
    EXPECT_NE(ann, blank);
    EXPECT_NE(markAs("Bob", false), ann);
    EXPECT_FALSE(mark.findChild<QLabel*>());

    markAs("<b>Bob", true);
    auto* marquee = mark.findChild<QLabel*>("marquee_label");
    auto* breathing = mark.findChild<QLabel*>("safe_watermark_label");
    EXPECT_TRUE(spinUntil([&] { return marquee->x() < 780 && breathing->palette().windowText().color().alpha() > 5; }));
    EXPECT_TRUE(marquee->isVisible() && breathing->isVisible());
    EXPECT_TRUE(mark.rect().contains(breathing->geometry()));

    // The page is itself a button, so its `clicked` shows that a press on the label went through
    // the watermark.
    QSignalSpy clicked(&page, &QPushButton::clicked);
    QTest::mouseClick(page.windowHandle(), Qt::LeftButton, {}, breathing->geometry().center());
    EXPECT_EQ(clicked.count(), 1);
}

using ClipPlayerTest = player_test::PlayerTest;

TEST_F(ClipPlayerTest, AudioResumesWhereItPausedAndYieldsToAnother)
{
    const QString tone = toQString(makeTone("tone.mp3", {60}));
    AudioPlayerWidget bar(false);
    AudioPlayerWidget button(true);
    bar.resize(300, 40);
    button.resize(64, 64);
    bar.setMediaUrl(tone, 0, 5000);
    button.setMediaUrl(tone, 60000, 0);
    ASSERT_TRUE(showAndActivate(button));
    EXPECT_EQ(bar.findChild<QLabel*>("time")->text(), "00:01");
    QSignalSpy finished(&bar, &AudioPlayerWidget::playFinished);

    bar.play();
    ASSERT_TRUE(spinUntil([&] { return bar.playPosition() > 5500; }));
    grab(bar, "audio_bar");
    grab(button, "audio_button");
    bar.pause();
    const qint64 pausedAt = bar.playPosition();
    EXPECT_GT(pausedAt, 5500);
    EXPECT_FALSE(bar.isPlaying());
    bar.play();
    // A resume from the start of the file would report a position near 0. Waiting for a change
    // first keeps the check from reading the old paused value.
    ASSERT_TRUE(spinUntil([&] { return bar.playPosition() != pausedAt; }));
    EXPECT_GT(bar.playPosition(), 5000);

    button.play();
    ASSERT_TRUE(spinUntil([&] { return button.isPlaying() && !bar.isPlaying(); }));
    // Giving way to another player rewinds the bar but does not count as finishing.
    EXPECT_EQ(bar.playPosition(), 0);
    EXPECT_EQ(finished.count(), 0);
    QTest::mouseClick(button.windowHandle(), Qt::LeftButton);
    EXPECT_FALSE(button.isPlaying());

    bar.setMediaUrl(scratchPath("missing.mp3"), 1000, 0);
    bar.play();
    // A file that cannot be played still ends with `playFinished`, so whoever waits for the end is
    // not left hanging.
    ASSERT_TRUE(spinUntil(finished));
    EXPECT_FALSE(bar.findChild<QPushButton*>("play")->isChecked());
}

TEST_F(ClipPlayerTest, VideoReturnsToItsCover)
{
    QImage cover(320, 180, QImage::Format_RGB888);
    cover.fill(Qt::red);
    ASSERT_TRUE(cover.save(scratchPath("cover.png")));
    Clip clip;
    clip.seconds = 4;
    clip.color = "blue";
    VideoPlayerWidget video(true);
    video.resize(320, 180);
    video.setMediaUrl(toQString(makeFlashAndBeepClip("clip.mp4", clip)), 4000, 0);
    video.setCover(scratchPath("cover.png"));
    ASSERT_TRUE(showAndActivate(video));
    // The wide tolerance allows for the colours that video coding shifts a little.
    const auto shows = [&](const QColor& color) { return isNear(grab(video).pixelColor(20, 20), color, 40); };
    EXPECT_TRUE(shows(Qt::red));

    QSignalSpy finished(&video, &VideoPlayerWidget::playFinished);
    video.play();
    ASSERT_TRUE(spinUntil([&] { return shows(Qt::blue); }));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&video, &enter);
    grab(video, "video_player");
    ASSERT_TRUE(spinUntil(finished));
    EXPECT_TRUE(shows(Qt::red));
}

} // namespace
} // namespace ztcp
