#pragma once

#include <QLineF>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>
#include <QVector>

class ElementItem;
class QPainter;

/// Geometry that the canvas items share: arrow heads, normals, points on ellipses and rounded rectangles, smooth
/// splines, the united scene rectangle of items and the rotation of a transform. Nothing here keeps state.
namespace item_util {

/// The five points of a barbed head at the start or the end of `line`; sizes are multiples of `scale`. A line of
/// length 0 gives points that are not numbers.
QPolygonF arrowPolygon(const QLineF& line, const QLineF& normal, double width, double length, double notch,
                       double scale, bool atEnd);
/// Fills that head with the painter's pen and brush.
void drawArrow(QPainter* painter, const QLineF& line, const QLineF& normal, double width, double length, double notch,
               double scale, bool atEnd);
/// The unit normal of the line, as a line from the origin.
QLineF normalVector(const QLineF& line);

/// Where the horizontal line at `y` meets the ellipse inscribed in `rect`; not numbers when it misses.
void ellipsePointX(const QRectF& rect, double y, double& x1, double& x2);
/// Where the vertical line at `x` meets it.
void ellipsePointY(const QRectF& rect, double x, double& y1, double& y2);
/// `point` moved onto the border of the rectangle with corners of `radius`.
void ellipsePoint(const QRectF& rect, double radius, const QPointF& point, QPointF& result);

/// One coordinate of the first control points of a smooth spline; `rhs` must not be empty.
QVector<double> getFirstControlPoints(const QVector<double>& rhs);
/// Both control points of each segment of the smooth cubic spline through `knots`; fewer than two knots leave the
/// results as they are.
void getCurveControlPoints(const QVector<QPointF>& knots, QVector<QPointF>& first, QVector<QPointF>& second);

/// The union of the items' cached scene rectangles; null for no items.
QRectF sceneBoundingRect(const QList<ElementItem*>& items);
/// Degrees in [0, 360), clockwise on the screen.
double rotationFromTransform(const QTransform& transform);

} // namespace item_util
