/*
 * Compares points and rectangles within a tolerance and fits sizes into a bound.
 */
#include "editor/services/util/geometry.h"

#include <cmath>

namespace util {

bool isPointEqual(const QPointF& a, const QPointF& b, double tolerance)
{
    return std::abs(a.x() - b.x()) < tolerance && std::abs(a.y() - b.y()) < tolerance;
}

bool isRectEqual(const QRectF& a, const QRectF& b, double tolerance)
{
    // Width and height are compared as if they were a point's coordinates.
    return isPointEqual(a.topLeft(), b.topLeft(), tolerance)
           && isPointEqual({a.width(), a.height()}, {b.width(), b.height()}, tolerance);
}

QSize getAdjustSize(const QSize& bound, const QSize& size)
{
    const QSize smallest(1, 1);
    if (size.isEmpty())
        return smallest;
    const bool fits = size.width() <= bound.width() && size.height() <= bound.height();
    // Scaling can round a side to 0: 400 x 1 into 100 x 100 gives 100 x 0, raised to 100 x 1.
    return fits ? size : size.scaled(bound, Qt::KeepAspectRatio).expandedTo(smallest);
}

} // namespace util
