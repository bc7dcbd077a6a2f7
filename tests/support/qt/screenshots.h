#pragma once

#include <QImage>

class QSize;
class QWidget;

namespace test_support {

/// Shows a window and waits until it is on the screen and has the focus.
[[nodiscard]] bool showAndActivate(QWidget& window);

/// Resizes a shown window and waits until the window system has answered with that size and the widgets have taken
/// it: until then an answer to an earlier request may still size the window back.
[[nodiscard]] bool resizeWindow(QWidget& window, const QSize& size);

/// The widget as it paints now. When VELBOR_SCREENSHOTS names a folder, a named picture is saved there as well.
QImage grab(QWidget& widget, const QString& name = {});
/// The picture itself; when VELBOR_SCREENSHOTS names a folder, it is saved there under `name` as well.
QImage keep(const QImage& picture, const QString& name);

/// Whether no channel of the two colours differs by more than `tolerance`.
bool isNear(const QColor& actual, const QColor& expected, int tolerance = 12);

} // namespace test_support
