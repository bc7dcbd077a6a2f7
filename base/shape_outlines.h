#pragma once

#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

/// The outlines of the shapes that are drawn from control points rather than from their rectangle alone, and of the
/// triangle. All coordinates are the shape's own; the player shows the picture that the editor renders from these, and
/// the local platform draws its sample's pictures from them.
namespace ztcb::shape_outlines {

/// A block arrow pointing right, or left when `leftPointing`. `control`'s x is where the head meets the shaft, its y
/// one edge of the shaft; the other edge mirrors it about the middle.
QPainterPath blockArrow(const QRectF& rect, const QPointF& control, bool leftPointing);
/// A double-headed block arrow, symmetric about the middle column.
QPainterPath doubleArrow(const QRectF& rect, const QPointF& control);

/// The star's parameters, stored per mille in the y of its two points.
struct StarParameters
{
    /// Star height over rectangle height, at most 1.
    double heightFraction = 1.0;
    /// Distance of the inner vertices from the centre over that of the outer ones, at most 1.
    double innerFraction = 1.0;

    static StarParameters fromPoints(const QPolygonF& points);
};
/// The fraction of a per-mille parameter, truncated, with values above 1000 counting as 1000.
double perMilleFraction(double value);
QPainterPath star(const QRectF& rect, const StarParameters& parameters, bool verticalFlip);

/// Its apex at the middle of the top edge, or of the bottom one when `apexDown`, and closed at the apex.
QPolygonF triangle(const QRectF& rect, bool apexDown);

/// The body of a callout runs from point 0 to point 1; points 2 and 3 are where the pointer meets it, point 4 its tip.
/// Both need five points and give an empty path with fewer.
QPainterPath roundRectCallout(const QPolygonF& points, int radius);
QPainterPath circleCallout(const QPolygonF& points);
QRectF calloutBody(const QPolygonF& points);

} // namespace ztcb::shape_outlines
