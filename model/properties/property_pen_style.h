#pragma once

#include "model/property.h"

#include <string>

namespace ztc {

/// The pen with which the learner writes on a wordpad.
struct PropertyPenStyle : PropertyRecord<PropertyPenStyle, PropertyType::PenStyle>
{
    std::string color = "#ff000000";
    int thickness = 4;
};

} // namespace ztc
