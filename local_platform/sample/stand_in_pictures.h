#pragma once

#include <QImage>

namespace ztc {
class ElementShape;
class ElementTable;
} // namespace ztc

namespace platform {

/// The pictures that players show for drawn shapes and tables, which the editor renders when it publishes. Qt's
/// painter, not a screen, draws them, so any thread may call these.
namespace stand_in_pictures {

/// Its box widened by its outline on every side, since the player centres the picture on the box.
QImage drawShape(const ztc::ElementShape& shape);
/// Its box widened by tableMargin() on every side, which the table's picture margin must be for the player to draw it
/// in its place. The cells are drawn as a grid: spans and diagonals are not drawn.
QImage drawTable(const ztc::ElementTable& table);
/// Half the thickest line along the table's edges, rounded up, as the editor gives its pictures of tables.
int tableMargin(const ztc::ElementTable& table);

} // namespace stand_in_pictures
} // namespace platform
