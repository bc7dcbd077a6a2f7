#pragma once

#include <QImage>
#include <QRectF>

class QPainter;

/// Draws a picture stretched over a rectangle with its corners, `corner` pixels square, kept at their size.
void drawNinePatch(QPainter& painter, const QRectF& target, const QImage& picture, int corner);
