/*
 * Computes outlines and points for the canvas items from the arguments alone, in coordinates whose
 * y axis points down. The spline code sets up one linear system for x and one for y, solves both
 * with the same function and derives the second control points from the first. The ellipse and
 * arrow functions do not check for degenerate sizes, so callers have to pass shapes with an
 * extent.
 */
#include "editor/items/element/item_util.h"

#include "editor/document/elements/element.h"
#include "editor/items/element/element_item.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace item_util {

QPolygonF arrowPolygon(const QLineF& line, const QLineF& normal, double width, double length, double notch,
                       double scale, bool atEnd)
{
    const QPointF p1 = line.p1();
    const QPointF d = line.p2() - p1;
    const double len = line.length();
    // Only the end point of `normal` is read, so the normal has to start at the origin, as
    // normalVector() returns it.
    const QPointF o = (width * scale / 2) * normal.p2();
    const double t1 = length * scale / len;
    const double t2 = notch * scale / len;
    if (!atEnd) {
        const QPointF base = p1 + t1 * d;
        return QPolygonF({base + o, p1, base - o, p1 + t2 * d, base + o});
    }
    // For a line from (0,0) to (100,0) with normal (0,-1), width 10, length 20, notch 15 and scale
    // 1, the points are (80,-5), (100,0), (80,5), (85,0) and (80,-5) again. A notch shorter than
    // the length is what makes the barbs.
    const QPointF base = p1 + (1 - t1) * d;
    return QPolygonF({base + o, line.p2(), base - o, p1 + (1 - t2) * d, base + o});
}

void drawArrow(QPainter* painter, const QLineF& line, const QLineF& normal, double width, double length, double notch,
               double scale, bool atEnd)
{
    painter->drawPolygon(arrowPolygon(line, normal, width, length, notch, scale, atEnd), Qt::OddEvenFill);
}

QLineF normalVector(const QLineF& line)
{
    const double dx = line.dx();
    const double dy = line.dy();
    const double length = std::hypot(dx, dy);
    // A line from (0,0) to (3,4) gives (0.8,-0.6). A line to the right gives (0,-1), which points
    // up on the screen.
    return QLineF(QPointF(0, 0), QPointF(dy, -dx) / length);
}

void ellipsePointX(const QRectF& rect, double y, double& x1, double& x2)
{
    const double a = rect.width() / 2;
    const double b = rect.height() / 2;
    const double e = y - (rect.y() + b);
    // Solves the ellipse equation for x. In a 20 by 10 rectangle at the origin, y = 2 gives e = -3
    // and half = 8, so x1 = 2 and x2 = 18.
    const double half = std::sqrt(a * a * (1 - e * e / (b * b)));
    x1 = rect.x() + a - half;
    x2 = rect.x() + a + half;
}

void ellipsePointY(const QRectF& rect, double x, double& y1, double& y2)
{
    const double a = rect.width() / 2;
    const double b = rect.height() / 2;
    const double e = x - (rect.x() + a);
    const double half = std::sqrt(b * b * (1 - e * e / (a * a)));
    y1 = rect.y() + b - half;
    y2 = rect.y() + b + half;
}

void ellipsePoint(const QRectF& rect, double radius, const QPointF& point, QPointF& result)
{
    // Corners of at most half a unit are sharp.
    constexpr double kSharpRadius = 0.5;
    // How near a side a point counts as on it.
    constexpr double kSideReach = 2;
    const double left = rect.x();
    const double right = left + rect.width();
    const double top = rect.y();
    const double bottom = top + rect.height();
    const double middle = top + rect.height() / 2;
    // std::clamp needs ordered bounds, so the rectangle must not have a negative width or height.
    // The work is done on a copy, so `point` and `result` may be the same variable.
    QPointF q(std::clamp(point.x(), left, right), std::clamp(point.y(), top, bottom));
    const double r = radius;
    const bool onStraightEdge = q.x() >= left + r && q.x() <= right - r;
    if (r <= kSharpRadius || onStraightEdge) {
        if (std::abs(q.x() - left) < kSideReach)
            q.setX(left);
        else if (std::abs(q.x() - right) < kSideReach)
            q.setX(right);
        else
            q.setY(q.y() >= middle ? bottom : top);
    } else if (q.x() < left + 1 || q.x() > right - 1) {
        // These bounds are in order only while the radius is at most half the height.
        q.setY(std::clamp(q.y(), top + r, bottom - r));
    } else {
        // On a corner arc x stays and y moves to the arc. In a 100 by 60 rectangle at the origin
        // with radius 10, the point (4,20) gives dx = -6 and rise = 8, and so becomes (4,2).
        const double cx = q.x() < left + r ? left + r : right - r;
        const double dx = q.x() - cx;
        const double rise = std::sqrt(r * r * (1 - dx * dx / (r * r)));
        q.setY(q.y() >= middle ? bottom - r + rise : top + r - rise);
    }
    result = q;
}

// Solves a tridiagonal system by forward elimination and back substitution. The diagonal is 2,
// then 4 in each inner row and 3.5 in the last, with ones beside it. For rhs {2, 5} the forward
// pass gives 1 and 4/3, and the backward pass turns the 1 into 1/3.
QVector<double> getFirstControlPoints(const QVector<double>& rhs)
{
    const int n = rhs.size();
    QVector<double> x(n);
    QVector<double> tmp(n);
    double b = 2.0;
    x[0] = rhs[0] / b;
    for (int i = 1; i < n; ++i) {
        tmp[i] = 1 / b;
        b = (i < n - 1 ? 4.0 : 3.5) - tmp[i];
        x[i] = (rhs[i] - x[i - 1]) / b;
    }
    for (int i = 1; i < n; ++i)
        x[n - i - 1] -= tmp[n - i] * x[n - i];
    return x;
}

void getCurveControlPoints(const QVector<QPointF>& knots, QVector<QPointF>& first, QVector<QPointF>& second)
{
    const int n = knots.size() - 1;
    if (n < 1)
        return;
    // A single segment would be first and last row at once, so it is solved directly as a straight
    // line: knots 0 and 3 give the controls 1 and 2.
    if (n == 1) {
        first = {(2 * knots[0] + knots[1]) / 3};
        second = {2 * first[0] - knots[0]};
        return;
    }
    auto solve = [&](auto coordinate) {
        QVector<double> rhs(n);
        rhs[0] = coordinate(knots[0]) + 2 * coordinate(knots[1]);
        for (int i = 1; i < n - 1; ++i)
            rhs[i] = 4 * coordinate(knots[i]) + 2 * coordinate(knots[i + 1]);
        // The last row is halved so that its off-diagonal entry is 1 like the others, which is why
        // the solver uses 3.5 there.
        rhs[n - 1] = (8 * coordinate(knots[n - 1]) + coordinate(knots[n])) / 2;
        return getFirstControlPoints(rhs);
    };
    const QVector<double> x = solve([](const QPointF& p) { return p.x(); });
    const QVector<double> y = solve([](const QPointF& p) { return p.y(); });
    first.resize(n);
    second.resize(n);
    for (int i = 0; i < n; ++i) {
        first[i] = QPointF(x[i], y[i]);
        // Mirroring the next first control point at the shared knot keeps the direction and speed
        // of the curve equal on both sides. The last segment has no successor, so its point lies
        // midway to the end knot, which makes the curvature there zero.
        if (i < n - 1)
            second[i] = QPointF(2 * knots[i + 1].x() - x[i + 1], 2 * knots[i + 1].y() - y[i + 1]);
        else
            second[i] = QPointF((knots[n].x() + x[n - 1]) / 2, (knots[n].y() + y[n - 1]) / 2);
    }
}

QRectF sceneBoundingRect(const QList<ElementItem*>& items)
{
    // Corners in one block: a drag asks this for all moved elements at each step.
    QPolygonF corners;
    corners.reserve(2 * items.size());
    for (const ElementItem* item : items) {
        const QRectF rect = item->element()->sceneRect();
        // Two opposite corners are enough because the rectangles are parallel to the axes. An
        // element without extent still counts with its position, which QRectF::united() would
        // skip.
        corners << rect.topLeft() << rect.bottomRight();
    }
    return corners.boundingRect();
}

double rotationFromTransform(const QTransform& transform)
{
    const QLineF unit(0, 0, 1, 0);
    // angleTo() measures counterclockwise, so going from the mapped line back to the unit line
    // gives the clockwise angle: a transform made by rotate(90) yields 90. Translation has no
    // influence.
    return transform.map(unit).angleTo(unit);
}

} // namespace item_util
