#pragma once

#include "player/core/runtime/element_change.h"

#include <QRectF>
#include <QString>

#include <vector>

namespace ztc {
class ElementWhiteBoard;
class LaserManager;
struct PropertyLayout;
} // namespace ztc

namespace ztcp {
class Page;
}

namespace ztcp::util {

bool isShapeElementType(const QString& type);
bool isLineElementType(const QString& type);

/// The script property that a change affects; null when it has none.
QString changedElementProperty(ElementChange change);
/// False for no state and for those that only last as long as the pointer stays.
bool isRecordableState(const QString& name);

/// Appends the numbers of a text such as "0.5|0.7".
void parseStrPressures(const QString& text, std::vector<double>& pressures);
/// Reads a drawing file unless the board is loaded already; its times then count from `startTime`. False only when the
/// file cannot be opened, so that a later call tries again.
bool initWhiteBoardFromFile(ztc::ElementWhiteBoard& board, const QString& path, qint64 startTime);
/// Appends the nodes of a laser track file. False only when the file is missing or cannot be opened.
bool initLaserFromFile(ztc::LaserManager& laser, const QString& path);

/// Where a picture lies on the page: at its layout, or fitted and centred when the layout asks for that.
QRectF calcImageRect(const ztc::PropertyLayout& layout, const Page& page);
/// That of the first picture on the last layer that has one; a null rectangle without pictures.
QRectF calcFirstImageRect(const Page& page);

} // namespace ztcp::util
