/*
 * Checks the geometry of arrows, stars and callouts built as painter paths. Arrows and stars are
 * reduced to their first subpath and compared vertex by vertex, while callouts are probed for the
 * area they cover.
 */
#include "base/shape_outlines.h"

#include <gtest/gtest.h>

namespace {

using namespace ztcb::shape_outlines;

QPolygonF outlineOf(const QPainterPath& path)
{
    // On the polygon returned, contains() looks for an equal vertex; on a QPainterPath it asks
    // whether the point lies inside. An empty path gives an empty polygon.
    const QList<QPolygonF> polygons = path.toSubpathPolygons();
    return polygons.isEmpty() ? QPolygonF() : polygons.first();
}

TEST(ShapeOutlinesTest, ABlockArrowPointsRightOrWhenFlippedLeft)
{
    const QRectF rect(0, 0, 100, 40);
    // The control point's y is the shaft's upper edge; the lower one mirrors it at 40 - 10 = 30.
    const QPolygonF right = outlineOf(blockArrow(rect, {70, 10}, false));
    EXPECT_TRUE(right.contains(QPointF(100, 20))) << "the tip on the right edge";
    EXPECT_TRUE(right.contains(QPointF(0, 30))) << "the shaft's mirrored edge";
    EXPECT_TRUE(right.contains(QPointF(0, 10)));

    // The control point is given where it lies after flipping: x is 30, not 70.
    const QPolygonF left = outlineOf(blockArrow(rect, {30, 10}, true));
    EXPECT_TRUE(left.contains(QPointF(0, 20)));
    EXPECT_TRUE(left.contains(QPointF(100, 30)));
    EXPECT_EQ(left.boundingRect(), rect);
}

TEST(ShapeOutlinesTest, ADoubleArrowIsSymmetricAboutItsMiddle)
{
    const QPolygonF outline = outlineOf(doubleArrow(QRectF(0, 0, 200, 60), {40, 15}));
    for (const QPointF& point : outline)
        EXPECT_TRUE(outline.contains(QPointF(200 - point.x(), point.y()))) << point.x() << "," << point.y();
    // The control point mirrored both ways: 200 - 40 and 60 - 15.
    EXPECT_TRUE(outline.contains(QPointF(160, 45)));
}

TEST(ShapeOutlinesTest, StarParametersAreTruncatedPerMilleAndCappedAtOne)
{
    const std::pair<double, double> cases[] = {{1500, 1.0}, {1000, 1.0}, {500.9, 0.5}, {0, 0.0}};
    for (const auto& [value, fraction] : cases)
        EXPECT_DOUBLE_EQ(perMilleFraction(value), fraction) << value;
    // The y values carry the parameters, height first. With a single point its 800 is ignored and
    // the height is 1.
    const StarParameters fromTwo = StarParameters::fromPoints(QVector<QPointF>{{0, 800}, {0, 400}});
    EXPECT_DOUBLE_EQ(fromTwo.heightFraction, 0.8);
    EXPECT_DOUBLE_EQ(fromTwo.innerFraction, 0.4);
    EXPECT_DOUBLE_EQ(StarParameters::fromPoints(QVector<QPointF>{{0, 800}}).heightFraction, 1.0);
}

TEST(ShapeOutlinesTest, AStarStandsOnItsFeetUnlessFlipped)
{
    const QRectF rect(0, 0, 100, 100);
    const QPolygonF upright = outlineOf(star(rect, {1.0, 0.5}, false));
    // Five outer and five inner vertices, plus the first repeated to close the outline.
    EXPECT_EQ(upright.size(), 11);
    EXPECT_TRUE(upright.contains(QPointF(50, 0))) << "the top vertex";
    EXPECT_DOUBLE_EQ(upright.boundingRect().bottom(), 100);

    const QPolygonF flipped = outlineOf(star(rect, {1.0, 0.5}, true));
    EXPECT_TRUE(flipped.contains(QPointF(50, 100)));
    EXPECT_DOUBLE_EQ(flipped.boundingRect().top(), 0);
}

TEST(ShapeOutlinesTest, CalloutsJoinTheirPointerToTheBody)
{
    // Two opposite corners of the body, the two ends of the pointer's base, then its tip. With
    // fewer than five points the path is empty.
    const QPolygonF points(QVector<QPointF>{{0, 0}, {100, 60}, {40, 60}, {60, 60}, {50, 100}});
    for (const QPainterPath& path : {roundRectCallout(points, 10), circleCallout(points)}) {
        EXPECT_TRUE(path.contains(QPointF(50, 90))) << "the pointer";
        EXPECT_TRUE(path.contains(QPointF(50, 30))) << "the body";
        EXPECT_FALSE(path.contains(QPointF(10, 90)));
        EXPECT_DOUBLE_EQ(path.boundingRect().bottom(), 100);
    }
    EXPECT_TRUE(roundRectCallout(points.mid(0, 4), 10).isEmpty());
    EXPECT_TRUE(circleCallout({}).isEmpty());
}

} // namespace
