/*
 * Covers the saturation and value square and the gradient slider, through their state, their
 * signals and the pixels they paint. The square is given a fixed size because the expected numbers
 * are worked out from its pixels: positions run from 0 to 198, saturation growing to the right and
 * value downwards. The slider cases check its colour list, the value that a click leads to and the
 * direction of the painted gradient.
 */
#include "editor/widgets/color/color_square.h"
#include "editor/widgets/color/gradient_slider.h"
#include "tests/support/qt/screenshots.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using test_support::isNear;

class ColorSquareTest : public testing::Test
{
protected:
    void SetUp() override { square.setFixedSize(ColorSquare::kDefaultSquareWidth, ColorSquare::kDefaultSquareWidth); }

    void drag(const QPoint& to)
    {
        // The press comes first, as in a real drag. The move is built by hand so that it carries
        // the left button as held while naming no button as its cause.
        QTest::mousePress(&square, Qt::LeftButton, {}, QPoint(100, 100));
        QMouseEvent move(QEvent::MouseMove, to, square.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&square, &move);
    }

    ColorSquare square;
};

TEST_F(ColorSquareTest, ANewSquareIsBlackWithAWhiteMarkerTopLeft)
{
    EXPECT_EQ(square.color().rgba(), QColor(Qt::black).rgba());
    const QImage image = test_support::grab(square);
    EXPECT_EQ(image.pixelColor(100, 0), QColor(Qt::black));
    // The marker is centred on the corner, so only part of its ring is visible. The brightest of
    // four pixels is taken because the ring's edge may be spread over neighbouring ones.
    int brightest = 0; // the ring crosses the top edge near x = 4
    for (int x = 2; x <= 5; ++x)
        brightest = qMax(brightest, image.pixelColor(x, 0).value());
    EXPECT_GT(brightest, 100);
}

TEST_F(ColorSquareTest, MovesPickClampedSaturationAndValueAndReportInOrder)
{
    // The marker starts in the middle so that the drag has to change both coordinates.
    square.poitionColor(0, 0.5, 0.5);
    QStringList order;
    QObject::connect(&square, &ColorSquare::colorSelected, [&] { order << "selected"; });
    QObject::connect(&square, &ColorSquare::colorChanged, [&] { order << "changed"; });

    // Both coordinates lie outside the square: x = -50 is held at saturation 0 and y = 300 at
    // value 1.
    drag(QPoint(-50, 300));
    EXPECT_EQ(order, (QStringList{"selected", "changed"}));
    EXPECT_EQ(square.saturation(), 0);
    EXPECT_EQ(square.value(), 1);
    EXPECT_EQ(square.marker(), QPointF(0, 1));

    // The release picks once more at its own position: 99 / 198 = 0.5 and 0 / 198 = 0.
    QTest::mouseRelease(&square, Qt::LeftButton, {}, QPoint(99, 0));
    EXPECT_EQ(square.saturation(), 0.5);
    EXPECT_EQ(square.value(), 0);
}

TEST_F(ColorSquareTest, SetColorTakesTheHueAndKeepsTheMarker)
{
    square.poitionColor(0.5, 0.25, 0.75);
    QSignalSpy changed(&square, &ColorSquare::colorChanged);
    // Grey has no hue, which Qt reports as -1; the square stores 0 instead. The marker stays at
    // (0.25, 0.75) although grey has no saturation, and the signal carries the colour as it was
    // passed in.
    square.setColor(QColor(128, 128, 128));
    EXPECT_EQ(square.hue(), 0);
    EXPECT_EQ(square.marker(), QPointF(0.25, 0.75));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QColor>(), QColor(128, 128, 128));

    // The saturation is clamped to 1, but neither the marker nor the signal follows this setter.
    square.setSaturation(2);
    EXPECT_EQ(square.saturation(), 1);
    EXPECT_EQ(square.marker(), QPointF(0.25, 0.75));
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ColorSquareTest, TheSquareGetsBrighterDownwardsAndTheRingDarkensOverBrightColours)
{
    square.poitionColor(0, 1, 0.6);
    const QImage image = test_support::grab(square);
    // Value 197 / 198 of 255 is 253.7. At the right edge that is a nearly full red, at the left,
    // with saturation 0, a nearly full white.
    EXPECT_TRUE(isNear(image.pixelColor(197, 197), QColor(253, 0, 0), 4));
    EXPECT_TRUE(isNear(image.pixelColor(0, 197), QColor(253, 253, 253), 4));
    // The ring at (198, 118.8), radius 4: its left edge is dark over the bright red.
    EXPECT_LT(image.pixelColor(194, 119).value(), 100);
}

TEST(GradientSliderTest, ColourListOperations)
{
    GradientSlider slider;
    EXPECT_EQ(slider.colors(), (QVector<QColor>{Qt::black, Qt::white}));
    slider.setFirstColor(Qt::red);
    slider.setLastColor(Qt::blue);
    // A second last colour joins after blue instead of replacing it, and neither of the starting
    // colours is left.
    slider.setLastColor(Qt::green);
    EXPECT_EQ(slider.colors(), (QVector<QColor>{Qt::red, Qt::blue, Qt::green}));

    // Only the colours of a gradient and their order are taken. Three colours are spread evenly,
    // so the middle one moves from 0.2 to 1 / (3 - 1) = 0.5.
    QLinearGradient stops;
    stops.setColorAt(0, Qt::red);
    stops.setColorAt(0.2, Qt::green);
    stops.setColorAt(1, Qt::blue);
    slider.setGradient(stops);
    const QGradientStops spread = slider.gradient().stops();
    ASSERT_EQ(spread.size(), 3);
    EXPECT_EQ(spread.at(1).first, 0.5);
    EXPECT_EQ(spread.at(1).second, QColor(Qt::green));

    // With an empty list the first and last colour are invalid colours, which callers can test
    // for.
    slider.setColors({});
    EXPECT_FALSE(slider.firstColor().isValid());
    EXPECT_FALSE(slider.lastColor().isValid());
}

TEST(GradientSliderTest, ALeftClickJumpsToItsPlace)
{
    GradientSlider slider;
    slider.setMaximum(359);
    slider.resize(200, 20);
    slider.show();
    QSignalSpy pressed(&slider, &GradientSlider::pressedColorSlider);

    // The value follows from the place clicked: 359 * 100 / 200 = 179.5, cut to 179.
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(100, 10));
    EXPECT_EQ(slider.value(), 179);
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).toInt(), 179);

    // A click that leaves the value as it is reports nothing, and the right button does not move
    // the slider at all.
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(100, 10));
    EXPECT_EQ(pressed.count(), 1);
    QTest::mouseClick(&slider, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(pressed.count(), 1);
}

TEST(GradientSliderTest, PaintsTheGradientFromLeftToRight)
{
    GradientSlider slider;
    slider.resize(200, 20);
    const QImage image = test_support::grab(slider, "gradient_slider");
    EXPECT_TRUE(isNear(image.pixelColor(1, 6), Qt::black, 16));
    // The sample lies a little inside the edge: 255 * 194 / 200 is about 247, well within 16 of
    // white.
    EXPECT_TRUE(isNear(image.pixelColor(194, 6), Qt::white, 16));
}
