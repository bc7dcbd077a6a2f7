#pragma once

class QWidget;

namespace variables_test {

/// Moves the X pointer to the centre of `widget` and clicks `clicks` times there (none: only moves), as an author's
/// mouse does, then delivers what the window received. False when the pointer could not be driven, or there is no
/// widget.
[[nodiscard]] bool pointerAt(QWidget* widget, int clicks);

} // namespace variables_test
