#pragma once

#include "editor/widgets/translucent_popup.h"

#include <QFrame>
#include <QPoint>

// What the two font pickers' popups share.
namespace font_popup {

inline void makePopupWindow(QFrame& popup)
{
    popup.setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    translucent_popup::setTranslucent(popup);
}

/// Below the combo, 10 pixels to the left and 1 down, measured from the combo's place in its parent.
inline QPoint popupPosition(const QWidget& combo)
{
    return combo.mapToGlobal(QPoint(combo.x(), combo.height())) + QPoint(-10, 1);
}

} // namespace font_popup
