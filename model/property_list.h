#pragma once

#include "model/owning_list.h"
#include "model/property.h"

namespace ztc {

/// An element's property records, in order of addition.
class PropertyList : public OwningList<Property>
{
public:
    /// The first record of that type, or null.
    Property* GetByType(PropertyType type) const
    {
        return Find([type](const Property& property) { return property.GetType() == type; });
    }
};

} // namespace ztc
