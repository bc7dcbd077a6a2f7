/*
 * Computes positions only, in the coordinates of the target rectangle, and returns one corner per
 * size in the same order.
 */
#include "player/interaction/drag_drop/input_layout.h"

namespace ztcp {

/// Rows end this far from the right edge, whatever the question's padding is.
constexpr double kRowEndMargin = 16;

QVector<QPointF> arrangeInputs(const ztc::DragDropExercise::Question& question, const QRectF& target,
                               const QVector<QSizeF>& sizes)
{
    QVector<QPointF> corners;
    if (question.inputAlignment == ztc::InputAlignment::None) {
        // Each input is centred on its own, so several lie on top of each other.
        for (const QSizeF& size : sizes)
            corners << target.center() - QPointF(size.width(), size.height()) / 2;
        return corners;
    }

    const bool column = question.inputAlignment == ztc::InputAlignment::Column;
    const QPointF start = target.topLeft() + QPointF(question.inputPadding[0], question.inputPadding[1]);
    const auto [across, down] = question.inputSpacing;
    QPointF next = start;
    double rowHeight = 0;
    for (const QSizeF& size : sizes) {
        const bool fits = !column && next.x() + size.width() <= target.right() - kRowEndMargin;
        // The first input never wraps, however wide it is. In a column nothing fits, so each later
        // one starts a line. In rows, with a target from 0 to 200, padding and spacing 10 and
        // widths of 80, inputs start at 10 and 100; the third would end at 270, past 184, and
        // wraps.
        if (!fits && !corners.isEmpty()) {
            next = {start.x(), next.y() + rowHeight + down};
            rowHeight = 0;
        }
        corners << next;
        next.rx() += size.width() + across;
        rowHeight = qMax(rowHeight, size.height());
    }
    return corners;
}

} // namespace ztcp
