#pragma once

#include "model/property.h"

#include <string>

namespace ztc {

/// The background of a wordpad.
struct PropertyWordpad : PropertyRecord<PropertyWordpad, PropertyType::Wordpad>
{
    std::string res; ///< The background picture; empty for none.
};

} // namespace ztc
