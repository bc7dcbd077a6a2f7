#pragma once

#include "model/properties/line_type.h"
#include "model/property.h"

#include <string>

namespace ztc {

/// The borders of a range of cells to which a border style is applied.
enum class TableBorderType { All = 0, Outer = 1, Inner = 2, None = 3 };

/// Border and background of a table cell.
struct PropertyBorderTable : PropertyRecord<PropertyBorderTable, PropertyType::BorderTable>
{
    LineType lineType = LineType::Solid;
    std::string fillColor = "#ff000000"; ///< The cell's background.
    std::string color = "#ff000000";     ///< Of the border.
    int thickness = 1;
    int skewType = 0; ///< The diagonals, as `TableItem::kSkew...` bits.
    TableBorderType borderType = TableBorderType::All;
};

} // namespace ztc
