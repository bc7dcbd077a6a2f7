#pragma once

#include "model/property.h"

namespace ztc {

/// The initial state of a check box.
struct PropertyCheckBox : PropertyRecord<PropertyCheckBox, PropertyType::CheckBox>
{
    bool checked = false;
};

} // namespace ztc
