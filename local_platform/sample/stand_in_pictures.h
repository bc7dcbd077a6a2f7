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
QImage drawTable(const ztc::ElementTable& table);

} // namespace stand_in_pictures
} // namespace platform
