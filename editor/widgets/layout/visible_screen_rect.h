#pragma once

#include <QRect>

class QWidget;

namespace util {

/// The part of the widget that its ancestors do not clip away, in screen coordinates. It may be empty.
QRect getVisibleScreenRect(const QWidget* widget);

} // namespace util
