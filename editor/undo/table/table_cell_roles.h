#pragma once

#include <Qt>

/// The roles in which a cell of the table widget carries its model cell, beside the display, font, alignment,
/// background and foreground roles of Qt. The values are those that every table view reads and writes.
enum TableCellRole : int {
    SkewTypeRole = Qt::UserRole + 10,        ///< int: 1 a diagonal from top left, 2 one from top right
    BorderColorRole = Qt::UserRole + 11,     ///< QString
    BorderLineTypeRole = Qt::UserRole + 12,  ///< int: -1 none, 0 solid, 1 dashed, 2 dotted
    BorderThicknessRole = Qt::UserRole + 13, ///< int, pixels
    ZOrderRole = Qt::UserRole + 14,          ///< int
    BorderMaskRole = Qt::UserRole + 15,      ///< int: 1 left, 2 top, 4 right, 8 bottom
    OverlayRowRole = Qt::UserRole + 16,      ///< int: row of the spanning cell that covers this one, -1 for none
    OverlayColumnRole = Qt::UserRole + 17,   ///< int: its column, -1 for none
};
