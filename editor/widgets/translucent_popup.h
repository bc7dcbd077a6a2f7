#pragma once

#include <QWidget>

namespace translucent_popup {

/// Makes a pop-up window translucent, as the kit's pop-ups are, and still lets it paint its style sheet's ground over
/// the whole window: without a compositor, whatever a translucent window leaves unpainted shows black.
inline void setTranslucent(QWidget& popup)
{
    popup.setAttribute(Qt::WA_TranslucentBackground);
    popup.setAttribute(Qt::WA_NoSystemBackground, false);
}

} // namespace translucent_popup
