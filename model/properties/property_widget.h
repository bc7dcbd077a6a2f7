#pragma once

#include "model/property.h"

namespace ztc {

/// How the player behaves while a web widget is shown.
struct PropertyWidget : PropertyRecord<PropertyWidget, PropertyType::Widget>
{
    bool interacted = false; ///< The learner must work the widget before leaving the page.
    bool pauseOnDisplay = true;
    bool hidePipViewOnDisplay = true;
    bool hideHud = false; ///< Hide the player's control bar.
    bool ready = false;   ///< The widget has reported that it is ready.
};

} // namespace ztc
