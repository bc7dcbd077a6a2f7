/*
 * Cuts a picture into nine pieces and draws each into its own part of the target, stretching the
 * edges and the centre.
 */
#include "editor/items/forms/nine_patch.h"

#include <QPainter>

void drawNinePatch(QPainter& painter, const QRectF& target, const QImage& picture, int corner)
{
    if (picture.isNull())
        return;
    const double x = target.x(), y = target.y(), w = target.width(), h = target.height();
    const double W = picture.width(), H = picture.height();
    // The same number measures target units and picture pixels. With corner 8 a 100 x 40 target
    // gets a top edge 84 wide and a left edge 24 high; target and picture must both measure at
    // least 16 each way.
    const double c = corner;
    // Top-left, top, top-right, left, centre, right, bottom-left, bottom, bottom-right.
    const std::pair<QRectF, QRectF> pieces[] = {
        {{x, y, c, c}, {0, 0, c, c}},
        {{x + c, y, w - 2 * c, c}, {c, 0, W - 2 * c, c}},
        {{x + w - c, y, c, c}, {W - c, 0, c, c}},
        {{x, y + c, c, h - 2 * c}, {0, c, c, H - 2 * c}},
        {{x + c, y + c, w - 2 * c, h - 2 * c}, {c, c, W - 2 * c, H - 2 * c}},
        {{x + w - c, y + c, c, h - 2 * c}, {W - c, c, c, H - 2 * c}},
        {{x, y + h - c, c, c}, {0, H - c, c, c}},
        {{x + c, y + h - c, w - 2 * c, c}, {c, H - c, W - 2 * c, c}},
        {{x + w - c, y + h - c, c, c}, {W - c, H - c, c, c}},
    };
    for (const auto& [to, from] : pieces)
        painter.drawImage(to, picture, from);
}
