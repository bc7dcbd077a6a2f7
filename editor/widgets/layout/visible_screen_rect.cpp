#include "editor/widgets/layout/visible_screen_rect.h"

#include <QWidget>

namespace util {

QRect getVisibleScreenRect(const QWidget* widget)
{
    QRect rect = widget->geometry();
    // A window's geometry is in screen coordinates already, even if it has a parent.
    while (!widget->isWindow() && !rect.isEmpty()) {
        widget = widget->parentWidget();
        rect = (rect & widget->contentsRect()).translated(widget->geometry().topLeft());
    }
    return rect;
}

} // namespace util
