#pragma once

#include "model/property.h"

namespace ztc {

/// What the exercise summary shows.
struct PropertySummaryControl : PropertyRecord<PropertySummaryControl, PropertyType::SummaryControl>
{
    bool accuracyVisible = true;
};

} // namespace ztc
