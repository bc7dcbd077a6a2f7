/*
 * Draws a line by looking its type up in a table that gives a drawing function and the fewest
 * points that function needs. The painter is saved, given the pen and an empty brush, handed over
 * in a Context, and restored afterwards. Heads, dots and shaft gaps grow with the pen width. Heads
 * and dots switch to a solid fill and then put the line's pen and the empty brush back, so a
 * drawer may go on stroking after them.
 */
#include "editor/items/content/line_drawing.h"

#include "editor/items/element/item_util.h"

#include <QPainter>

#include <functional>
#include <map>

namespace line_drawing {

namespace {

// Arrow heads, in pen widths.
constexpr double kHeadWidth = 6;
// Also how far along a curve headBase() goes to find the direction of an arc's head.
constexpr double kHeadLength = 5.5;
constexpr double kHeadNotch = 4;
// Where a straight arrow's shaft ends before its tip, and the radius of end dots, in pen widths.
constexpr double kShaftGap = 3;
constexpr double kDotRadius = 2;
// Shorter straight lines get no heads and no dots.
constexpr double kShortestHeaded = 1;

// Holds references only, so it must not outlive the paint() call that makes it.
struct Context
{
    QPainter& painter;
    const Line& line;
    const QPen& pen;
    double w;

    // Needs at least one point, which the table's pointsNeeded has to ensure for each drawer that
    // calls it.
    QPointF first() const { return line.points.first(); }
    QPointF last() const { return line.points.last(); }

    /// Heads and dots: no pen, a solid fill of the line's colour.
    void fillMode() const
    {
        painter.setPen(Qt::NoPen);
        painter.setBrush(pen.color());
    }
    void head(const QLineF& on, bool atSecond) const
    {
        fillMode();
        item_util::drawArrow(&painter, on, item_util::normalVector(on), kHeadWidth, kHeadLength, kHeadNotch, w,
                             atSecond);
        // With the fill brush left on, a curve stroked next would be filled.
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
    }
    void dot(const QPointF& centre, double radius) const
    {
        fillMode();
        painter.drawEllipse(centre, radius, radius);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
    }
    /// The point at `t` of the way from the last point to the first.
    QPointF along(double t) const { return last() + t * (first() - last()); }
};

using Drawer = std::function<void(const Context&)>;

// The straight kinds run from the last point to the first, where their one head lies.
void straightLine(const Context& c)
{
    c.painter.drawLine(c.first(), c.last());
}

void oneArrowLine(const Context& c)
{
    const QLineF l(c.last(), c.first());
    const double d = l.length();
    // Also keeps the divisions by the length below away from zero.
    if (d < kShortestHeaded)
        return;
    // With a pen of 2 and a length of 100 the shaft stops at 0.94 of the way, 6 short of the tip,
    // so its blunt end does not stick out past the head.
    c.painter.drawLine(c.last(), c.along(1 - kShaftGap * c.w / d));
    c.head(l, true);
}

void twoArrowLine(const Context& c)
{
    const QLineF l(c.last(), c.first());
    const double d = l.length();
    if (d < kShortestHeaded)
        return;
    c.painter.drawLine(c.along(kShaftGap * c.w / d), c.along(1 - kShaftGap * c.w / d));
    c.head(l, true);
    c.head(l, false);
}

void oneSegmentLine(const Context& c)
{
    const double d = QLineF(c.last(), c.first()).length();
    if (d < kShortestHeaded)
        return;
    const double r = kDotRadius * c.w;
    // The dot's centre is set back by its radius, so its rim touches the first point: a pen of 3
    // gives a radius of 6, and on a length of 60 the centre is at 0.9.
    const QPointF end = c.along(1 - r / d);
    c.painter.drawLine(c.last(), end);
    c.dot(end, r);
}

void twoSegmentLine(const Context& c)
{
    const double d = QLineF(c.last(), c.first()).length();
    if (d < kShortestHeaded)
        return;
    const double r = kDotRadius * c.w;
    const QPointF a = c.along(r / d);
    const QPointF b = c.along(1 - r / d);
    c.painter.drawLine(a, b);
    c.dot(a, r);
    c.dot(b, r);
}

// Three sides of the rectangle, open on the right. The inset of half a pen keeps the stroke
// inside: a 100 by 50 rectangle at the origin with a pen of 4 runs from (98, 2) through (2, 2) and
// (2, 48) to (98, 48).
void lineSegment(const Context& c)
{
    const QRectF r = c.line.rect.adjusted(c.w / 2, c.w / 2, -c.w / 2, -c.w / 2);
    const QPointF points[] = {{r.x() + r.width(), r.y()},
                              {r.x(), r.y()},
                              {r.x(), r.y() + r.height()},
                              {r.x() + r.width(), r.y() + r.height()}};
    c.painter.drawPolyline(points, 4);
}

void arc(const Context& c)
{
    c.painter.drawPath(c.line.curve);
}

/// The point of the curve that lies one head's length from its start.
QPointF headBase(const QPainterPath& curve, double w, bool fromEnd)
{
    // A curve shorter than the head gives 1 here, its far end. From the end, the same share is
    // taken backwards.
    const double percent = curve.percentAtLength(kHeadLength * w);
    return curve.pointAtPercent(fromEnd ? 1 - percent : percent);
}

void oneArrowArc(const Context& c)
{
    c.painter.drawPath(c.line.curve);
    if (c.line.curve.isEmpty())
        return;
    // The head points along the curve's own start, not along a chord to its other end, so the
    // first point has to be where the curve begins.
    c.head(QLineF(headBase(c.line.curve, c.w, false), c.first()), true);
}

void twoArrowArc(const Context& c)
{
    oneArrowArc(c);
    if (c.line.curve.isEmpty())
        return;
    // The third point is taken as the curve's end. This line starts at the tip, hence the head at
    // its first point.
    c.head(QLineF(c.line.points.at(2), headBase(c.line.curve, c.w, true)), false);
}

// A left curly brace of four quarter ellipses and two straight pieces. The first point gives the
// spine's x and, by its distance from the top, the arcs' height; the second is the middle tip. The
// parts meet only if the spine lies half the width right of the tip: for a 20 by 100 rectangle at
// the origin, points (10, 10) and (0, 50) put the straight pieces at y 10 to 40 and 60 to 90.
void bracket(const Context& c)
{
    const QRectF& r = c.line.rect;
    const QPointF p0 = c.line.points.at(0);
    const QPointF p1 = c.line.points.at(1);
    const double y = r.y(), W = r.width(), H = r.height();
    const double d = p0.y() - y;
    const double h = c.w / 2;
    constexpr int kSixteenths = 16;
    auto arcIn = [&](const QRectF& box, int start, int span) {
        c.painter.drawArc(box, start * kSixteenths, span * kSixteenths);
    };
    arcIn(QRectF(p0.x(), y, W, 2 * d), 90, 90);
    // Left out when the arcs already meet or nearly do. Half a pen is taken off each end of the
    // piece.
    if ((p1.y() - d) - (y + d) > 0.5)
        c.painter.drawLine(QPointF(p0.x(), y + d + h), QPointF(p0.x(), p1.y() - d - h));
    arcIn(QRectF(p1.x() - W / 2, p1.y() - 2 * d, W, 2 * d), 270, 90);
    arcIn(QRectF(p1.x() - W / 2, p1.y(), W, 2 * d), 0, 90);
    if ((y + H - d) - (p1.y() + d) > 0.5)
        c.painter.drawLine(QPointF(p0.x(), p1.y() + d + h), QPointF(p0.x(), y + H - d - h));
    arcIn(QRectF(p0.x(), y + H - 2 * d, W, 2 * d), 180, 90);
}

struct Kind
{
    // The drawers index the points unchecked, so this must cover the highest index used; 0 marks
    // kinds drawn from the rectangle or curve alone.
    int pointsNeeded;
    Drawer draw;
};

const std::map<QString, Kind>& kinds()
{
    static const std::map<QString, Kind> table{
        {"line", {2, straightLine}},
        {"oneArrowLine", {2, oneArrowLine}},
        {"twoArrowLine", {2, twoArrowLine}},
        {"oneSegmentLine", {2, oneSegmentLine}},
        {"twoSegmentLine", {2, twoSegmentLine}},
        {"lineSegment", {0, lineSegment}},
        {"arc", {0, arc}},
        {"oneArrowArc", {1, oneArrowArc}},
        {"twoArrowArc", {3, twoArrowArc}},
        {"bracket", {2, bracket}},
    };
    return table;
}

} // namespace

void paint(QPainter& painter, const Line& line, const QPen& pen)
{
    const auto kind = kinds().find(line.type);
    if (kind == kinds().end() || line.points.size() < kind->second.pointsNeeded)
        return;
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    kind->second.draw(Context{painter, line, pen, pen.widthF()});
    painter.restore();
}

} // namespace line_drawing
