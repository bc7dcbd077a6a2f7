#pragma once

#include "model/property.h"

namespace ztc {

/// What the learner may do with a dynamic panel.
struct PropertyDynamicPanel : PropertyRecord<PropertyDynamicPanel, PropertyType::DynamicPanel>
{
    bool closable = true;
    bool movable = false;
};

} // namespace ztc
