#pragma once

#include "model/properties/line_type.h"
#include "model/property.h"

#include <string>

namespace ztc {

/// Background and border of a dynamic panel.
struct PropertyBackgroundBorder : PropertyRecord<PropertyBackgroundBorder, PropertyType::BackgroundBorder>
{
    std::string backgroundColor = "#ffffffff";
    LineType borderLineType = LineType::Solid;
    std::string borderColor = "#00dcdcdc";
    int borderThickness = 1;
};

} // namespace ztc
