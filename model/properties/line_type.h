#pragma once

namespace ztc {

/// Dash pattern of a line or border. A stored number that names no pattern draws nothing, like `None`.
enum class LineType { None = -1, Solid = 0, Dashed = 1, Dotted = 2 };

} // namespace ztc
