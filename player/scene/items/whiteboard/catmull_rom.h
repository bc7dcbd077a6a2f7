#pragma once

#include <QPolygonF>

/// The curve from p1 to p2 that smooths a pen stroke; p0 and p3 are their neighbours.
namespace ztcp::CatmullRom {

QPointF CatmullRomPoint(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3, double t);
/// `count` even steps of the curve, which begin at p1 and stop short of p2.
QPolygonF getPolygonCatmullRom(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3, int count);

} // namespace ztcp::CatmullRom
