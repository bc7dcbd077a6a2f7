#pragma once

#include "model/property.h"

namespace ztc {

/// The size of a table. `ElementTable` keeps the two counts in step with its cells.
struct PropertyTable : PropertyRecord<PropertyTable, PropertyType::Table>
{
    int row = 0;
    int column = 0;
    int rowHeight = 50;
    int columnWidth = 140;
};

} // namespace ztc
