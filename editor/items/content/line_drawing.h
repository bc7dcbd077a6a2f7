#pragma once

#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>

class QPainter;

/// How each line kind is drawn from its points, its rectangle or its curve. The painter's pen and brush are set here;
/// nothing is drawn for an unknown kind or for too few points.
namespace line_drawing {

struct Line
{
    QString type;
    QPolygonF points;
    QRectF rect;
    QPainterPath curve;
};

void paint(QPainter& painter, const Line& line, const QPen& pen);

} // namespace line_drawing
