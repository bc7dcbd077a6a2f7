#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

namespace util {

/// Whether each coordinate differs by less than `tolerance`.
bool isPointEqual(const QPointF& a, const QPointF& b, double tolerance);
bool isRectEqual(const QRectF& a, const QRectF& b, double tolerance);

/// `size` shrunk in proportion to fit into `bound`; never less than 1 x 1.
QSize getAdjustSize(const QSize& bound, const QSize& size);

} // namespace util
