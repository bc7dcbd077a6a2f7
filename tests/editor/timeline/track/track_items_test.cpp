/*
 * Drives three small timeline widgets, the media clip, the time point and the duration pop-up,
 * with synthetic events and checks their geometry, signals and painted pixels. The clip tests
 * share a helper that ties an item to a ruler's calculator, so their pixel positions follow from
 * the default scale, where one pixel is 20 ms. Events are sent straight to the widget and handled
 * before the call returns, so a test can check the result on its next line. Pictures are painted
 * over black, where a pixel of another colour was drawn by the widget.
 */
#include "editor/timeline/ruler/timeline_widget.h"
#include "editor/timeline/track/duration_setting_widget.h"
#include "editor/timeline/track/media_edit_view_item.h"
#include "editor/timeline/track/time_point_item.h"
#include "editor/widgets/text/line_edit.h"
#include "model/timer_manager.h"

#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kHeight = 40;

MediaResource audioSlice(qint64 start, qint64 end)
{
    ztc::MediaResource model;
    model.type = ztc::MediaType::Audio;
    model.startTime = start;
    model.endTime = end;
    model.maxEndTime = end;
    return MediaResource(model);
}

/// A level every `interval` ms from 0, rising and falling so that neighbouring points differ.
ztcm::AudioLevel levels(int count, qint64 interval)
{
    ztcm::AudioLevel level;
    level.fileName = QStringLiteral("narration.mp3");
    level.start = 0;
    level.end = count * interval;
    level.interval = interval;
    for (int i = 0; i < count; ++i)
        level.levels.append(20000 + 15000 * std::sin(i / 7.0));
    return level;
}

// With no render flags neither the window background nor child widgets are drawn, so the selection
// frame stays out of the picture. The target offset is the region's top left corner, which puts a
// sliver at its own widget coordinates: for QRect(77, 0, 5, 40), column 77 of the image is column
// 77 of the clip. An empty region paints the whole widget at (0, 0).
QImage render(QWidget& widget, const QRegion& region = {})
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    widget.render(&image, region.boundingRect().topLeft(), region, {});
    return image;
}

// A move names no button of its own but reports `button` as held, as in a drag; a release reports
// none held.
void mouse(QWidget& widget, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, pos, widget.mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

struct Clip
{
    explicit Clip(qint64 start, qint64 end)
        : item(audioSlice(start, end), ruler.calculator())
    {
        // The height hint is 0 and no layout is at work, so the item is sized by hand.
        item.resize(item.sizeHint().width(), kHeight);
    }
    // Declared before the item, which is constructed with this ruler's calculator and destroyed
    // before it.
    TimelineWidget ruler; // scale 1: 50 pixels a second
    MediaEditViewItem item;
};

} // namespace

TEST(MediaEditViewItem, ItsWidthIsTheClipsLengthAtTheRulersScale)
{
    Clip clip(1000, 3000);
    EXPECT_EQ(clip.item.sizeHint(), QSize(100, 0));
    // Scale 0 is three times as wide: 2000 ms take 300 pixels instead of 100, and the hint follows
    // without a call on the item.
    clip.ruler.setScale(0);
    EXPECT_EQ(clip.item.sizeHint(), QSize(300, 0));
}

TEST(MediaEditViewItem, OnlyASelectedClipOfAtLeast13PixelsShowsTheStretchCursor)
{
    Clip narrow(0, 240); // 12 pixels
    Clip wide(0, 260);   // 13 pixels
    narrow.item.setSelected(true);
    mouse(narrow.item, QEvent::MouseMove, {1, 10});
    EXPECT_EQ(narrow.item.cursor().shape(), Qt::ArrowCursor);

    mouse(wide.item, QEvent::MouseMove, {1, 10});
    EXPECT_EQ(wide.item.cursor().shape(), Qt::ArrowCursor) << "unselected";
    wide.item.setSelected(true);
    // The tested columns mirror each other about column 6, the middle of 0 to 12, which belongs to
    // neither end.
    for (const int x : {0, 3, 9, 12}) {
        mouse(wide.item, QEvent::MouseMove, {x, 10});
        EXPECT_EQ(wide.item.cursor().shape(), Qt::SizeHorCursor) << x;
    }
    mouse(wide.item, QEvent::MouseMove, {6, 10});
    EXPECT_EQ(wide.item.cursor().shape(), Qt::ArrowCursor);
}

TEST(MediaEditViewItem, AStretchReportsTheDeltaAndWaitsWhereTheReceiverCutIt)
{
    Clip clip(0, 4000); // 200 pixels
    QSignalSpy finished(&clip.item, &MediaEditViewItem::stretchFinished);
    QList<qint64> asked;
    qint64 limit = 1000; // the receiver applies at most this much in all
    // `offset` is request and answer in one: the receiver reduces it to what it could apply, and
    // the item goes by the reduced value. Dragging the rear edge to the right asks with negative
    // values. `limit` runs 1000, 401, 0 here, and requests are noted before the cut.
    QObject::connect(&clip.item, &MediaEditViewItem::stretched, &clip.item, [&](bool front, qint64* offset) {
        EXPECT_FALSE(front);
        asked.append(*offset);
        if (*offset < -limit)
            *offset = -limit;
        limit += *offset;
    });

    mouse(clip.item, QEvent::MouseButtonPress, {199, 10});
    mouse(clip.item, QEvent::MouseMove, {210, 10});
    EXPECT_TRUE(asked.isEmpty()) << "an unselected clip does not stretch";
    mouse(clip.item, QEvent::MouseButtonRelease, {210, 10});
    EXPECT_EQ(finished.count(), 0);

    clip.item.setSelected(true);
    mouse(clip.item, QEvent::MouseButtonPress, {199, 10});
    mouse(clip.item, QEvent::MouseMove, {229, 10}); // 30 px right: -599 ms (rounded towards 0), all applied
    mouse(clip.item, QEvent::MouseMove, {259, 10}); // another 30 px: cut to the 400 ms left
    mouse(clip.item, QEvent::MouseMove, {269, 10}); // measured from 229 again, since the last step was cut
    mouse(clip.item, QEvent::MouseMove, {210, 10}); // back left but still beyond the edge: no step
    mouse(clip.item, QEvent::MouseMove, {230, 10}); // measured from 210
    ASSERT_EQ(asked, (QList<qint64>{-599, -599, -799, -399}));
    mouse(clip.item, QEvent::MouseButtonRelease, {230, 10});
    // The first drag, on the unselected clip, reported no end, so this one signal belongs to the
    // second.
    ASSERT_EQ(finished.count(), 1);
    EXPECT_FALSE(finished.at(0).at(0).toBool());
}

TEST(MediaEditViewItem, TheSelectionFrameLeavesTheRightBorderFree)
{
    Clip clip(0, 4000);
    clip.item.show(); // a hidden widget gets its resize events only when shown
    clip.item.setSelected(true);
    auto* frame = clip.item.findChild<QFrame*>(QStringLiteral("selection"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->size(), QSize(200, kHeight));
    clip.item.setShowRightBorder(true);
    // The right border costs the frame 2 pixels, at once and again after a resize: 200 - 2 = 198,
    // 120 - 2 = 118.
    EXPECT_EQ(frame->width(), 198);
    clip.item.resize(120, kHeight);
    EXPECT_EQ(frame->width(), 118);
    clip.item.setSelected(false);
    EXPECT_TRUE(frame->isHidden());
}

TEST(MediaEditViewItem, WithoutSamplesOnlyTheLeftBorderIsDrawn)
{
    Clip clip(0, 4000);
    const QImage image = render(clip.item);
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) {
            // The left border takes columns 0 and 1 at the most; colour further right would be a
            // wave drawn without levels.
            if (image.pixel(x, y) != qRgb(0, 0, 0)) {
                ASSERT_LE(x, 1) << "painted at " << x << "," << y;
            }
        }
    EXPECT_NE(image.pixel(0, kHeight / 2), qRgb(0, 0, 0));
}

// The moving cursor exposes slivers of a clip; what they show must be what a whole repaint shows, with one point
// per pixel (many samples each) and with several pixels per sample, clamped where the levels end early.
TEST(MediaEditViewItem, APartialRepaintOfTheWaveformDrawsWhatAWholeOneDraws)
{
    struct Case
    {
        qint64 start, end;
        int samples;
        qint64 interval;
        bool rightBorder;
    };
    // At 20 ms a pixel the first case has 4 samples to a pixel, the second 40 pixels to a sample
    // and the third 5. In the third the levels stop at 4000 ms, which is pixel (4000 - 500) / 20 =
    // 175, so the sliver from 180 lies wholly past them.
    const Case cases[] = {{0, 10000, 2000, 5, false}, {0, 8000, 10, 800, true}, {500, 6000, 40, 100, false}};
    for (const Case& c : cases) {
        Clip clip(c.start, c.end);
        clip.item.setAudioLevel(levels(c.samples, c.interval));
        clip.item.setShowRightBorder(c.rightBorder);
        const QImage whole = render(clip.item);
        bool waveDrawn = false;
        for (int x = 2; x < whole.width(); ++x)
            waveDrawn = waveDrawn || whole.pixel(x, 5) != qRgb(0, 0, 0) || whole.pixel(x, kHeight - 6) != qRgb(0, 0, 0);
        EXPECT_TRUE(waveDrawn) << c.samples;
        for (const QRect& sliver : {QRect(0, 0, 3, kHeight), QRect(77, 0, 5, kHeight), QRect(180, 0, 40, kHeight)}) {
            const QImage part = render(clip.item, sliver);
            // Outside the sliver the partial image is still black, so the comparison stays inside
            // it; `right()` is the last column itself, hence the inclusive bound.
            for (int x = sliver.left(); x <= std::min(sliver.right(), whole.width() - 1); ++x)
                for (int y = 0; y < kHeight; ++y)
                    ASSERT_EQ(part.pixel(x, y), whole.pixel(x, y)) << c.samples << " at " << x << "," << y;
        }
    }
}

TEST(TimePointItem, AClickTogglesItAndTheLabelIsMadeOnce)
{
    ztc::Timer timer;
    TimePointItem point(&timer, false);
    EXPECT_EQ(point.timer(), &timer);
    EXPECT_EQ(point.effectGroup(), nullptr);
    point.setLabel(QStringLiteral("1"));
    point.setLabel(QStringLiteral("2"));
    EXPECT_EQ(point.findChildren<QLabel*>().size(), 1);
    EXPECT_EQ(point.label(), QStringLiteral("2"));

    QSignalSpy clicked(&point, &TimePointItem::clicked);
    mouse(point, QEvent::MouseButtonPress, {2, 2});
    mouse(point, QEvent::MouseButtonRelease, {2, 2});
    // The right click must leave the state alone and clearing by code must emit nothing, so the
    // spy ends with two signals, both switching on.
    mouse(point, QEvent::MouseButtonPress, {2, 2}, Qt::RightButton);
    mouse(point, QEvent::MouseButtonRelease, {2, 2}, Qt::RightButton);
    point.setChecked(false);
    mouse(point, QEvent::MouseButtonPress, {2, 2});
    mouse(point, QEvent::MouseButtonRelease, {2, 2});
    ASSERT_EQ(clicked.count(), 2);
    EXPECT_TRUE(clicked.at(0).at(0).toBool());
    EXPECT_TRUE(clicked.at(1).at(0).toBool()) << "cleared without a signal in between";
}

TEST(DurationSettingWidget, ReturnEmitsANewDurationAndCloses)
{
    // Retyping the present 5 s closes without a signal, while 1000 and 0.05 are refused: nothing
    // is emitted and the pop-up stays open.
    struct Case
    {
        const char* typed;
        QList<qint64> emitted;
        bool closes;
    };
    // 2.3 s is 2300 ms, though 2.3 times 1000 lies a little below 2300 in floating point.
    const Case cases[] = {
        {"2.5", {2500}, true}, {"2.3", {2300}, true}, {"5", {}, true}, {"1000", {}, false}, {"0.05", {}, false},
    };
    for (const Case& c : cases) {
        QPointer<DurationSettingWidget> popup = new DurationSettingWidget(5000);
        EXPECT_EQ(popup->lineEdit()->text(), QStringLiteral("5"));
        QSignalSpy changed(popup.data(), &DurationSettingWidget::durationChanged);
        popup->lineEdit()->clear();
        QTest::keyClicks(popup->lineEdit(), QString::fromLatin1(c.typed));
        QTest::keyClick(popup->lineEdit(), Qt::Key_Return);
        // The pop-up goes by deferred deletion, which an event loop would carry out. None runs
        // here, so pending deletions are delivered by hand before `popup` is tested for null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<qint64> emitted;
        for (const QList<QVariant>& args : changed)
            emitted.append(args.at(0).toLongLong());
        EXPECT_EQ(emitted, c.emitted) << c.typed;
        EXPECT_EQ(popup.isNull(), c.closes) << c.typed;
        delete popup;
    }
}
