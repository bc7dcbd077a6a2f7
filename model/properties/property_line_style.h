#pragma once

#include "model/properties/line_type.h"
#include "model/property.h"

#include <string>

namespace ztc {

/// The stroke of a line or an arc.
struct PropertyLineStyle : PropertyRecord<PropertyLineStyle, PropertyType::LineStyle>
{
    LineType lineType = LineType::Solid;
    std::string color = "#ff000000";
    int thickness = 1;
};

} // namespace ztc
