#pragma once

#include "model/properties/property_text.h"

#include <string>

namespace ztc {

/// A named text format. `Clone` gives the bare format, without name and sample.
struct TextStyle final : PropertyText
{
    std::string name;
    std::string sample; ///< The text with which the style list shows the style.
};

} // namespace ztc
