#pragma once

#include "model/property.h"

namespace ztc {

/// Group and initial state of a radio button. The player keeps the buttons of a group exclusive.
struct PropertyRadioButton : PropertyRecord<PropertyRadioButton, PropertyType::RadioButton>
{
    int radioGroupId = 0;
    bool checked = false;
};

} // namespace ztc
