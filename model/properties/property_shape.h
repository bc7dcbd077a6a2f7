#pragma once

#include "model/properties/line_type.h"
#include "model/property.h"

#include <string>

namespace ztc {

/// Fill and outline of a closed shape, a text box or a wordpad.
struct PropertyShape : PropertyRecord<PropertyShape, PropertyType::Shape>
{
    LineType lineType = LineType::Solid;
    std::string fillColor = "#00ffffff";
    int thickness = 1;
    int roundRadius = 0;
    std::string color = "#ff000000"; ///< Of the outline.
};

} // namespace ztc
