/*
 * Checks the geometry helpers of the canvas items against values worked out by hand: arrow heads,
 * normals, spline control points, points on rounded rectangles and ellipses, and the angle of a
 * transform. The tests share nothing but a comparison of points with a small tolerance, and need
 * neither a scene nor a document.
 */
#include "editor/items/element/item_util.h"

#include <QTransform>

#include <gtest/gtest.h>

#include <cmath>

namespace {

void expectNear(const QPointF& actual, const QPointF& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << "x";
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << "y";
}

} // namespace

TEST(ItemUtilTest, DrawsABarbedHeadAtTheEnd)
{
    const QLineF line(0, 0, 100, 0);
    const QPolygonF head = item_util::arrowPolygon(line, QLineF(0, 0, 0, -1), 6, 5.5, 4, 2, true);
    // The barbs lie 11 behind the tip and 6 to either side, the notch 8 behind it: 100 - 11 = 89
    // and 100 - 8 = 92. The first point is repeated to close the outline.
    const QPolygonF expected({{89, -6}, {100, 0}, {89, 6}, {92, 0}, {89, -6}});
    ASSERT_EQ(head.size(), 5);
    for (int i = 0; i < 5; ++i)
        expectNear(head[i], expected[i]);
    // With false the head sits at the line's start; index 1 is the tip.
    expectNear(item_util::arrowPolygon(line, QLineF(0, 0, 0, -1), 6, 5.5, 4, 2, false)[1], QPointF(0, 0));
}

TEST(ItemUtilTest, FindsTheUnitNormal)
{
    const QLineF normal = item_util::normalVector(QLineF(0, 0, 3, 4));
    expectNear(normal.p1(), QPointF(0, 0));
    // The line is 5 long; its direction 3, 4 becomes 4, -3 and is divided by 5.
    expectNear(normal.p2(), QPointF(0.8, -0.6));
}

TEST(ItemUtilTest, MakesSmoothSplines)
{
    QVector<QPointF> first, second;
    // Each segment between two knots gets one first and one second control point. The second of
    // segment 0 and the first of segment 1 lie evenly about the middle knot, at 50 - 50/3 and 50 +
    // 50/3, which makes the curve pass it smoothly.
    item_util::getCurveControlPoints({{0, 0}, {50, 50}, {100, 0}}, first, second);
    ASSERT_EQ(first.size(), 2);
    ASSERT_EQ(second.size(), 2);
    expectNear(first[0], QPointF(50.0 / 3, 25));
    expectNear(first[1], QPointF(200.0 / 3, 50));
    expectNear(second[0], QPointF(100.0 / 3, 50));
    expectNear(second[1], QPointF(250.0 / 3, 25));

    // Two knots give a straight segment, with its control points at one and two thirds.
    item_util::getCurveControlPoints({{0, 0}, {100, 0}}, first, second);
    ASSERT_EQ(first.size(), 1);
    expectNear(first[0], QPointF(100.0 / 3, 0));
    expectNear(second[0], QPointF(200.0 / 3, 0));

    item_util::getCurveControlPoints({{5, 5}}, first, second);
    // The 1 is left over from the call before.
    EXPECT_EQ(first.size(), 1) << "a single knot leaves the results alone";
}

TEST(ItemUtilTest, SnapsPointsOntoRoundedRectangles)
{
    const QRectF rect(0, 0, 100, 100);
    struct Case
    {
        double radius;
        QPointF point;
        QPointF expected;
    };
    // With radius 0 a point goes to an edge, also from outside, as 150, 30 does. With radius 20
    // the point 5, 10 keeps its x and meets the corner's arc about 20, 20: 15 across leaves the
    // root of 400 - 225 = 175 upwards, so y is about 6.77.
    for (const Case& c : {Case{0, {50, 30}, {50, 0}}, Case{0, {50, 70}, {50, 100}}, Case{0, {1, 30}, {0, 30}},
                          Case{0, {150, 30}, {100, 30}}, Case{20, {5, 10}, {5, 20 - std::sqrt(175.0)}},
                          Case{20, {0.5, 5}, {0.5, 20}}, Case{20, {50, 40}, {50, 0}}}) {
        QPointF result;
        item_util::ellipsePoint(rect, c.radius, c.point, result);
        expectNear(result, c.expected);
    }
}

TEST(ItemUtilTest, MeetsTheInscribedEllipse)
{
    double x1 = 0, x2 = 0;
    // Height 25 passes through the ellipse's centre, where it is widest, so the whole width from 0
    // to 100 comes back.
    item_util::ellipsePointX(QRectF(0, 0, 100, 50), 25, x1, x2);
    EXPECT_DOUBLE_EQ(x1, 0);
    EXPECT_DOUBLE_EQ(x2, 100);
    double y1 = 0, y2 = 0;
    item_util::ellipsePointY(QRectF(0, 0, 100, 50), 50, y1, y2);
    EXPECT_DOUBLE_EQ(y1, 0);
    EXPECT_DOUBLE_EQ(y2, 50);
    item_util::ellipsePointY(QRectF(0, 0, 100, 50), 200, y1, y2);
    // At x 200 the line misses the ellipse, and the result is not a number instead of a clamped
    // value, so callers have to test for it.
    EXPECT_TRUE(std::isnan(y1));
}

TEST(ItemUtilTest, ReadsTheRotationOfATransform)
{
    EXPECT_NEAR(item_util::rotationFromTransform(QTransform().rotate(30)), 30, 1e-9);
    // Angles come back from 0 upwards, so a turn of -90 reads as 270.
    EXPECT_NEAR(item_util::rotationFromTransform(QTransform().rotate(-90)), 270, 1e-9);
    EXPECT_NEAR(item_util::rotationFromTransform(QTransform()), 0, 1e-9);
    EXPECT_TRUE(item_util::sceneBoundingRect({}).isNull());
}
