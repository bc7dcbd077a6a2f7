/*
 * Paints a small framed picture at a larger size through drawNinePatch() and probes single pixels,
 * to show that the corners keep their size while the edges and the centre stretch, and that a null
 * picture leaves the target untouched.
 */
#include "editor/items/forms/nine_patch.h"
#include "tests/support/qt/screenshots.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

using test_support::isNear;

/// A 48 x 48 frame: red corners of 16, green edges, a blue centre.
QImage patchedFrame()
{
    QImage frame(48, 48, QImage::Format_ARGB32);
    frame.fill(Qt::green);
    QPainter painter(&frame);
    for (int x : {0, 32})
        for (int y : {0, 32})
            painter.fillRect(x, y, 16, 16, Qt::red);
    painter.fillRect(16, 16, 16, 16, Qt::blue);
    return frame;
}

TEST(NinePatchTest, KeepsTheCornersAndStretchesTheRest)
{
    QImage target(200, 100, QImage::Format_ARGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    drawNinePatch(painter, QRectF(0, 0, 200, 100), patchedFrame(), 16);
    painter.end();

    // With a border of 16, (20, 20) is already in the centre and has to be blue. Scaling the frame
    // as a whole would map that point back to about (5, 10) in the source, which is red.
    const std::pair<QPoint, QColor> probes[] = {
        {{8, 8}, Qt::red},      {{191, 91}, Qt::red},   {{100, 8}, Qt::green}, {{8, 50}, Qt::green},
        {{191, 50}, Qt::green}, {{100, 91}, Qt::green}, {{100, 50}, Qt::blue}, {{20, 20}, Qt::blue},
    };
    for (const auto& [point, colour] : probes)
        EXPECT_TRUE(isNear(target.pixelColor(point), colour)) << point.x() << "," << point.y();
}

TEST(NinePatchTest, AMissingPictureDrawsNothing)
{
    QImage target(50, 50, QImage::Format_ARGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    drawNinePatch(painter, QRectF(0, 0, 50, 50), QImage(), 16);
    painter.end();
    EXPECT_EQ(target.pixelColor(25, 25), QColor(Qt::white));
}

} // namespace
