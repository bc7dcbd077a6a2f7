#pragma once

#include "model/elements/table_header.h"
#include "model/elements/table_item.h"

#include <vector>

class Element;

namespace undo_cmds {

/// The cells, the section sizes and the size of a table element. Only the table's canvas item carries a style or a
/// count into the cells, so a command that changes a table's settings puts back all of this instead.
class TableSnapshot
{
public:
    /// Whether the element is a table and the property one whose change reaches into the cells.
    static bool covers(const Element& element, int propertyType);

    /// The element must be a table.
    explicit TableSnapshot(const Element& table);

    /// Writes everything back and notifies the rebuild.
    void apply(Element& table) const;

private:
    int m_columnCount = 0;
    std::vector<std::vector<ztc::TableItem>> m_rows;
    ztc::TableHeader m_horizontalHeader;
    ztc::TableHeader m_verticalHeader;
    int m_width = 0;
    int m_height = 0;
};

} // namespace undo_cmds
