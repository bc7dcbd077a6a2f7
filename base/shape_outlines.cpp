/*
 * Turns control points and rectangles into closed outlines, computing the vertices directly in the
 * shape's own coordinates. The arrows and the star list their vertices in drawing order and pass
 * them to closedPolygon(), while a callout unites its body with a separate pointer polygon.
 * Nothing is kept between calls, so a result depends on the arguments alone.
 * StarParameters::fromPoints() turns stored points into the fractions that star() takes.
 */
#include "base/shape_outlines.h"

#include <algorithm>

namespace ztcb::shape_outlines {

namespace {

constexpr double kPerMille = 1000.0;
// The proportions of a regular five-pointed star, as the player's pictures were always drawn.
constexpr double kRadiusOfHeight = 0.555;
constexpr double kArmRiseOfHeight = 0.12;
// Both feet stand this share of the width from the centre column: at a width of 200, 61.8 to
// either side.
constexpr double kFootOfWidth = 0.309;
constexpr int kCalloutPoints = 5;

// Needs at least one point, since first() has nothing to return from an empty polygon.
QPainterPath closedPolygon(QPolygonF polygon)
{
    polygon.append(polygon.first());
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

} // namespace

QPainterPath blockArrow(const QRectF& rect, const QPointF& p, bool leftPointing)
{
    const double x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    const double cy = y + h / 2;
    // Mirrors p.y() about the middle row: with y = 10, h = 40 and p.y() = 40, the middle is 30 and
    // qy is 20. Both vertex lists take qy as the upper edge of the shaft and p.y() as the lower
    // one, so the outline does not cross itself while p.y() lies at or below the middle.
    const double qy = 2 * y + h - p.y();
    if (leftPointing)
        return closedPolygon(QVector<QPointF>{
            {x, cy}, {p.x(), y}, {p.x(), qy}, {x + w, qy}, {x + w, p.y()}, {p.x(), p.y()}, {p.x(), y + h}});
    return closedPolygon(
        QVector<QPointF>{{x, qy}, {p.x(), qy}, {p.x(), y}, {x + w, cy}, {p.x(), y + h}, {p.x(), p.y()}, {x, p.y()}});
}

QPainterPath doubleArrow(const QRectF& rect, const QPointF& p)
{
    const double x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    const double cy = y + h / 2;
    const double cx = x + w / 2;
    // The second head's base mirrors the first: with x = 0, w = 100 and p.x() = 30, rx is 70. The
    // vertex order expects p.x() in the left half and p.y() in the lower one.
    const double rx = 2 * cx - p.x();
    const double my = 2 * cy - p.y();
    return closedPolygon(QVector<QPointF>{{x, cy},
                                          {p.x(), y},
                                          {p.x(), my},
                                          {rx, my},
                                          {rx, y},
                                          {x + w, cy},
                                          {rx, y + h},
                                          {rx, p.y()},
                                          {p.x(), p.y()},
                                          {p.x(), y + h}});
}

double perMilleFraction(double value)
{
    return std::min(kPerMille, double(int(value))) / kPerMille;
}

StarParameters StarParameters::fromPoints(const QPolygonF& points)
{
    StarParameters parameters;
    // With fewer than two points both fractions keep their default of 1. The x of either point is
    // not read.
    if (points.size() >= 2) {
        parameters.heightFraction = perMilleFraction(points.at(0).y());
        parameters.innerFraction = perMilleFraction(points.at(1).y());
    }
    return parameters;
}

QPainterPath star(const QRectF& rect, const StarParameters& parameters, bool verticalFlip)
{
    const double x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    const double k = parameters.innerFraction;
    const double H = parameters.heightFraction * h;
    const double R = kRadiusOfHeight * H;
    const double cy = y + R;
    const double cx = x + w / 2;
    const double armY = cy - kArmRiseOfHeight * H;
    const double foot = kFootOfWidth * w;
    // Each inner vertex is the opposite outer one, reflected through the centre and scaled by k.
    // With y = 0, H = 100 and k = 0.4 the centre is at 55.5 and the feet lie 44.5 below it, so the
    // upper inner vertices lie 17.8 above it, at 37.7. A change to an outer vertex needs the same
    // change to its inner counterpart.
    const double innerTopY = cy - (y + H - cy) * k;
    const double innerArmY = cy + kArmRiseOfHeight * H * k;

    QPolygonF polygon(QVector<QPointF>{{x + w, armY},
                                       {cx + foot * k, innerTopY},
                                       {cx, y},
                                       {cx - foot * k, innerTopY},
                                       {x, armY},
                                       {cx - (w / 2) * k, innerArmY},
                                       {cx - foot, y + H},
                                       {cx, cy + R * k},
                                       {cx + foot, y + H},
                                       {cx + (w / 2) * k, innerArmY}});
    if (verticalFlip) {
        for (QPointF& point : polygon)
            point.setY(h - point.y());
    }
    return closedPolygon(polygon);
}

QPolygonF triangle(const QRectF& rect, bool apexDown)
{
    const double x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    const QPointF apex = apexDown ? QPointF(x + w / 2, y + h) : QPointF(x + w / 2, y);
    return apexDown ? QPolygonF({apex, {x + w, y}, {x, y}, apex}) : QPolygonF({apex, {x + w, y + h}, {x, y + h}, apex});
}

// Reads both points without checking the count, so a caller must make sure of at least two, as the
// callouts do.
QRectF calloutBody(const QPolygonF& points)
{
    return QRectF(points.at(0), points.at(1));
}

QPainterPath roundRectCallout(const QPolygonF& points, int radius)
{
    if (points.size() < kCalloutPoints)
        return {};
    const QRectF body = calloutBody(points);
    QPainterPath path;
    // The absolute size makes the radius a length in the shape's coordinates, not a percentage of
    // the body's size.
    path.addRoundedRect(body, radius, radius, Qt::AbsoluteSize);
    // Runs from one base point over the tip to the other and back through the body's centre. The
    // wedge thus reaches into the body, and united() drops the edges inside, leaving one outline
    // without a line across the pointer's base.
    const QPolygonF pointer(QVector<QPointF>{points.at(2), points.at(4), points.at(3), body.center(), points.at(2)});
    QPainterPath pointerPath;
    pointerPath.addPolygon(pointer);
    pointerPath.closeSubpath();
    return path.united(pointerPath);
}

QPainterPath circleCallout(const QPolygonF& points)
{
    if (points.size() < kCalloutPoints)
        return {};
    const QRectF body = calloutBody(points);
    QPainterPath path;
    path.addEllipse(body);
    // The same wedge as in roundRectCallout(), traversed the other way round.
    const QPolygonF pointer(QVector<QPointF>{points.at(2), body.center(), points.at(3), points.at(4), points.at(2)});
    QPainterPath pointerPath;
    pointerPath.addPolygon(pointer);
    pointerPath.closeSubpath();
    return path.united(pointerPath);
}

} // namespace ztcb::shape_outlines
