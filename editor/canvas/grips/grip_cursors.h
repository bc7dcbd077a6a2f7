#pragma once

#include <QCursor>

/// The cursors that the grips show, made from pictures of the style resources with their hot spots in the middle.
namespace grip_cursors {

enum class Cursor {
    Forbid,
    RotateHover,
    RotatePressed,
    SizeVertical,
    SizeHorizontal,
    SizeForwardDiagonal,
    SizeBackwardDiagonal
};

/// Each is made once and shared.
QCursor cursor(Cursor which);

} // namespace grip_cursors
