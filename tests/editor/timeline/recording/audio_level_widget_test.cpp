/*
 * Steps the level meter by hand and checks both its list of samples and the pixels it draws.
 * Samples enter with add(), grow older with advance() and are read back through samples(), whose
 * front is the oldest. Pictures are rendered onto a transparent image, so a pixel with any opacity
 * counts as drawn.
 */
#include "editor/timeline/recording/audio_level_widget.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

constexpr QSize kSize(300, 40);

QImage paint(AudioLevelWidget& widget)
{
    widget.resize(kSize);
    QImage image(kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background. With it the whole image would be opaque
    // and the checks for empty areas would fail.
    widget.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

/// Whether any pixel of the rows [top, bottom] in the columns [left, right] is painted.
bool paintedIn(const QImage& image, int left, int right, int top, int bottom)
{
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

bool paintedAnywhere(const QImage& image)
{
    return paintedIn(image, 0, image.width() - 1, 0, image.height() - 1);
}

/// Ages the samples until the first is `age` old.
void ageTo(AudioLevelWidget& widget, qint64 age)
{
    // One tick adds 40 ms, so ages such as 280 (7 ticks) are met exactly. The empty check ends the
    // loop should a tick drop the last sample.
    while (!widget.samples().empty() && widget.samples().front().ageMs < age)
        widget.advance();
}

} // namespace

TEST(AudioLevelWidgetTest, FewerThanTwoDrawableSamplesPaintNothing)
{
    AudioLevelWidget widget;
    EXPECT_FALSE(paintedAnywhere(paint(widget)));
    widget.add(5);
    EXPECT_FALSE(paintedAnywhere(paint(widget)));
}

TEST(AudioLevelWidgetTest, SamplesAlternateAboutTheMiddleLineAndAgeToTheRight)
{
    AudioLevelWidget widget;
    widget.add(10);
    ageTo(widget, 280);
    widget.add(10);
    ASSERT_EQ(widget.samples().size(), 2u);
    EXPECT_EQ(widget.samples().at(0).parity % 2, 1);
    EXPECT_EQ(widget.samples().at(1).parity % 2, 0);
    EXPECT_EQ(widget.samples().at(1).ageMs, 0);

    // The older sample, at the right, touches the top; the new one, at the left edge, the bottom.
    const QImage image = paint(widget);
    EXPECT_TRUE(paintedIn(image, 270, 299, 0, 2));
    EXPECT_TRUE(paintedIn(image, 0, 3, kSize.height() - 3, kSize.height() - 1));
    EXPECT_FALSE(paintedIn(image, 0, 3, 0, 2));
}

TEST(AudioLevelWidgetTest, LevelZeroStaysOnTheMiddleLine)
{
    AudioLevelWidget widget;
    widget.add(0);
    ageTo(widget, 320);
    widget.add(0);
    const QImage image = paint(widget);
    // At a height of 40 the line must show in rows 19 and 20, while rows 0 to 16 stay bare. Rows
    // 17 and 18 are not checked.
    EXPECT_TRUE(paintedIn(image, 0, 299, kSize.height() / 2 - 1, kSize.height() / 2));
    EXPECT_FALSE(paintedIn(image, 0, 299, 0, kSize.height() / 2 - 4));
}

TEST(AudioLevelWidgetTest, ASampleIsDroppedOnTheFirstTickPastItsTime)
{
    AudioLevelWidget widget;
    widget.add(3);
    ageTo(widget, 21560);
    ASSERT_EQ(widget.samples().front().ageMs, 21560);
    widget.advance(); // 21560 is not past the limit yet
    ASSERT_EQ(widget.samples().size(), 1u);
    EXPECT_EQ(widget.samples().front().ageMs, 21600);
    // The sample survived the tick that brought it to 21600; the next one removes it.
    widget.advance();
    EXPECT_TRUE(widget.samples().empty());

    // Two samples, so that clear() has to drop more than the front one.
    widget.add(1);
    widget.add(2);
    widget.clear();
    EXPECT_TRUE(widget.samples().empty());
}
