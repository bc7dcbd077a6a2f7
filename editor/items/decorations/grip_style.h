#pragma once

#include <QColor>

/// What the grips' handles share in their look.
namespace grip_style {

/// The handle blue and the control-point green.
inline const QColor kHandleColor{102, 152, 255};
inline const QColor kControlPointColor{0x7e, 0xd3, 0x21};

/// Whether a rotation in degrees, truncated to whole degrees, is a multiple of 90: then lines need no antialiasing.
inline bool isRightAngle(double degrees)
{
    return static_cast<int>(degrees) % 90 == 0;
}

} // namespace grip_style
