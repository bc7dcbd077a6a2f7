/*
 * Computes smooth curves between recorded pen points, from the two ends of a segment and the
 * neighbour on either side.
 */
#include "player/scene/items/whiteboard/catmull_rom.h"

namespace ztcp::CatmullRom {

QPointF CatmullRomPoint(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3, double t)
{
    // Below the usual 0.5, so that handwriting keeps its corners.
    constexpr double kTension = 0.3;
    const QPointF m1 = kTension * (p2 - p0);
    const QPointF m2 = kTension * (p3 - p1);
    const QPointF d = p2 - p1;
    // A cubic Hermite curve in nested form, with m1 and m2 as its tangents: t = 0 gives p1, and at
    // t = 1 the tangents cancel, which leaves p1 + d, that is p2.
    return p1 + t * (m1 + t * (3 * d - 2 * m1 - m2 + t * (m1 + m2 - 2 * d)));
}

QPolygonF getPolygonCatmullRom(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3, int count)
{
    QPolygonF samples;
    for (int i = 0; i < count; ++i)
        samples << CatmullRomPoint(p0, p1, p2, p3, static_cast<double>(i) / count);
    return samples;
}

} // namespace ztcp::CatmullRom
