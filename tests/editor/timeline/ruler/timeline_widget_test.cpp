#include "editor/timeline/ruler/time_scale_slider.h"
#include "editor/timeline/ruler/timeline_widget.h"

#include <QImage>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

constexpr int kMargin = 5;

struct Ruler
{
    Ruler() { widget.setContentsMargins(kMargin, 0, kMargin, 0); }
    TimelineWidget widget;
};

QImage render(QWidget& widget, const QRegion& region = {})
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    widget.render(&image, region.boundingRect().topLeft(), region, {});
    return image;
}

} // namespace

TEST(TimelineWidget, ConvertsToTheNearestPixelAndMillisecond)
{
    struct Case
    {
        int scale;
        qint64 time;
        int pixels;
    };
    // Each pair is read both ways: a time to its pixel, and the pixel back to its tick's time.
    const Case toPixels[] = {{5, 1250, 1}, {5, 1249, 0}, {1, -1, 0}, {1, 200, 10}, {0, 1000, 150}, {2, 61000, 732}};
    Ruler ruler;
    for (const Case& c : toPixels) {
        ruler.widget.setScale(c.scale);
        EXPECT_EQ(ruler.widget.timePixelLength(c.time), c.pixels) << c.scale << " " << c.time;
    }
    ruler.widget.setScale(1);
    EXPECT_EQ(ruler.widget.timeLength(-1), -19);
    EXPECT_EQ(ruler.widget.timeLength(10), 200);
    ruler.widget.setScale(4);
    EXPECT_EQ(ruler.widget.timeLength(1), 667);
}

TEST(TimelineWidget, ACalculatorFollowsTheRulersScale)
{
    Ruler ruler;
    const TimeCalculator calculator = ruler.widget.calculator();
    EXPECT_EQ(calculator.timePixelLength(1000), 50);
    ruler.widget.setScale(0);
    EXPECT_EQ(calculator.timePixelLength(1000), 150);
    EXPECT_EQ(calculator.timeLength(15), 100);
    EXPECT_THROW(TimeCalculator().timeLength(1), std::bad_function_call);
}

TEST(TimelineWidget, SetScaleIgnoresStepsOutsideTheTableAndRepeatsTheSignal)
{
    Ruler ruler;
    QSignalSpy changed(&ruler.widget, &TimelineWidget::scaleChanged);
    ruler.widget.setScale(-1);
    ruler.widget.setScale(6);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(ruler.widget.scale(), 1);
    ruler.widget.setScale(1);
    ruler.widget.setScale(3);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(ruler.widget.scale(), 3);
}

TEST(TimelineWidget, ItsWidthReachesTheMaximumTime)
{
    Ruler ruler;
    EXPECT_EQ(ruler.widget.sizeHint(), QSize(2 * kMargin + 55, 32));
    ruler.widget.setScale(2);
    ruler.widget.setMaximumTime(61000);
    EXPECT_EQ(ruler.widget.sizeHint().width(), 2 * kMargin + 738);
    ruler.widget.setMinimumWidth(2000);
    EXPECT_EQ(ruler.widget.minimumSizeHint().width(), 2000);
}

TEST(TimelineWidget, ArrowKeysStepFiveSeconds)
{
    Ruler ruler;
    QSignalSpy forward(&ruler.widget, &TimelineWidget::forwar5Seconds);
    QSignalSpy back(&ruler.widget, &TimelineWidget::back5Seconds);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QCoreApplication::sendEvent(&ruler.widget, &right);
    QCoreApplication::sendEvent(&ruler.widget, &left);
    QCoreApplication::sendEvent(&ruler.widget, &left);
    EXPECT_EQ(forward.count(), 1);
    EXPECT_EQ(back.count(), 2);
    EXPECT_TRUE(left.isAccepted());
}

// The cursor repaints a sliver of the ruler at each step; that sliver must look as it does in a whole repaint,
// labels cut by its edges included (the first one, which is not centred on its tick, too), at every zoom step.
TEST(TimelineWidget, APartialRepaintDrawsWhatAWholeOneDraws)
{
    Ruler ruler;
    ruler.widget.setMaximumTime(12 * 60 * 1000);
    for (int scale = TimelineWidget::kFinestScale; scale <= TimelineWidget::kCoarsestScale; ++scale) {
        ruler.widget.setScale(scale);
        ruler.widget.resize(std::min(ruler.widget.sizeHint().width(), 3000), 32);
        const QImage whole = render(ruler.widget);
        for (const QRect& sliver :
             {QRect(0, 0, 7, 32), QRect(27, 0, 8, 32), QRect(333, 0, 9, 32), QRect(1218, 0, 31, 32)}) {
            const QImage part = render(ruler.widget, sliver);
            for (int x = sliver.left(); x <= std::min(sliver.right(), whole.width() - 1); ++x)
                for (int y = 0; y < 32; ++y)
                    ASSERT_EQ(part.pixel(x, y), whole.pixel(x, y)) << "scale " << scale << " at " << x << "," << y;
        }
    }
}

TEST(TimelineWidget, LabelsShowMinutesAndSecondsEveryLabelPeriod)
{
    // Pixels of label text lie in the band above the ticks only where a label is due. At the second step a label
    // every second, 50 pixels apart, would crowd the first one, which starts at its tick: one comes every two.
    struct Case
    {
        int scale;
        int labelEveryPixels;
    };
    const Case cases[] = {{0, 150}, {1, 100}, {2, 60}, {3, 80}, {4, 90}, {5, 120}};
    Ruler ruler;
    ruler.widget.setMaximumTime(60 * 60 * 1000);
    for (const Case& c : cases) {
        ruler.widget.setScale(c.scale);
        ruler.widget.resize(600, 32);
        const QImage image = render(ruler.widget);
        const auto textAt = [&image](int centre) {
            for (int x = centre - 3; x <= centre + 3; ++x)
                for (int y = 0; y < 12; ++y)
                    if (image.pixel(x, y) != qRgb(0, 0, 0))
                        return true;
            return false;
        };
        const int between = kMargin + c.labelEveryPixels + c.labelEveryPixels / 2;
        EXPECT_TRUE(textAt(kMargin + 2 * c.labelEveryPixels)) << c.scale;
        EXPECT_FALSE(textAt(between)) << c.scale;
    }
}

// The labels read as separate words at every zoom step, the first, which starts at its tick, and those of three-digit
// minutes included: between two of them stays at least the room of two digits.
TEST(TimelineWidget, LabelsNeverCrowdEachOther)
{
    Ruler ruler;
    QFont font = ruler.widget.font();
    font.setPixelSize(10);
    const QFontMetrics metrics(font);
    const int digit = metrics.horizontalAdvance(QLatin1Char('0'));
    for (const qint64 maximum : {qint64(60 * 1000), qint64(150 * 60 * 1000)}) {
        ruler.widget.setMaximumTime(maximum);
        for (int scale = TimelineWidget::kFinestScale; scale <= TimelineWidget::kCoarsestScale; ++scale) {
            ruler.widget.setScale(scale);
            ruler.widget.resize(std::clamp(ruler.widget.sizeHint().width(), 1000, 4000), 32);
            const QImage image = render(ruler.widget);
            // Columns with ink in the label band, gathered into words: the gaps inside a label are narrower than a
            // digit.
            QList<std::pair<int, int>> words;
            for (int x = 0; x < image.width(); ++x) {
                bool ink = false;
                for (int y = 0; y < 12 && !ink; ++y)
                    ink = image.pixel(x, y) != qRgb(0, 0, 0);
                if (!ink)
                    continue;
                if (!words.isEmpty() && x - words.last().second <= digit)
                    words.last().second = x;
                else
                    words.append({x, x});
            }
            ASSERT_GE(words.size(), 3) << "scale " << scale;
            const int widest =
                metrics.horizontalAdvance(QStringLiteral("%1:00").arg(maximum / 60000, 2, 10, QLatin1Char('0')));
            for (int i = 0; i + 1 < words.size(); ++i) {
                EXPECT_LE(words[i].second - words[i].first + 1, widest) << "scale " << scale << ", label " << i;
                EXPECT_GE(words[i + 1].first - words[i].second - 1, 2 * digit) << "scale " << scale << ", label " << i;
            }
        }
    }
}

TEST(TimeScaleSlider, TheButtonsMoveItToItsEnds)
{
    TimeScaleSlider slider;
    slider.setRange(0, 5);
    slider.setSingleStep(1);
    slider.setValue(4);
    QSignalSpy changed(&slider, &TimeScaleSlider::valueChanged);
    slider.findChild<QPushButton*>(QStringLiteral("maximize"))->click();
    slider.findChild<QPushButton*>(QStringLiteral("maximize"))->click();
    EXPECT_EQ(slider.value(), 5);
    slider.findChild<QPushButton*>(QStringLiteral("minimize"))->click();
    EXPECT_EQ(slider.value(), 0);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1).at(0).toInt(), 0);
    EXPECT_EQ(slider.maximum(), 5);
}
