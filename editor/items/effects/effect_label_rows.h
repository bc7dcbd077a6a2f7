#pragma once

#include <QRectF>

#include <vector>

/// Keeps the badge rows of one layer apart. A row is the column of an element's badges, hung beside the element's
/// corner; rows of elements that lie close together would touch or cover each other there.
namespace effect_label_rows {

struct Row
{
    /// Where the element's row hangs, in the layer's coordinates.
    QRectF rect;
    /// The smallest number among its badges, which orders rows that stand side by side.
    int number = 0;
};

/// How far each row moves so that no two rows come closer than `gap` and none starts left of `left`, the edge past
/// which a row would be out of sight. Rows that would come closer stand side by side, ordered by number from left to
/// right, the last one ending where the leftmost of them ended, so that none lies over the elements they belong to;
/// a row or a line of rows that would start left of `left` moves right until it starts there; every other row keeps
/// its place. One shift for each row, in order.
std::vector<double> separate(const std::vector<Row>& rows, double gap, double left);

} // namespace effect_label_rows
