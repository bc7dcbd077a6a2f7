/*
 * Builds and resizes a row's cells, each new one made from the row's current pair of styles.
 */
#include "model/elements/table_row.h"

#include <algorithm>

namespace ztc {

TableRow::TableRow(int columnCount, const PropertyBorderTable* borderStyle, const PropertyText* textStyle)
    : m_borderStyle(borderStyle)
    , m_textStyle(textStyle)
{
    SetColumnCount(columnCount);
}

TableRow::TableRow(const TableRow& other)
    : m_ownStyles(other.NewCell())
    , m_borderStyle(&m_ownStyles->GetBorderStyleOption())
    , m_textStyle(&m_ownStyles->GetTextStyleOption())
    , m_cells(other.m_cells)
{}

void TableRow::SetColumnCount(int count)
{
    while (GetColumnCount() < count)
        AddColumn();
    for (int last = GetColumnCount() - 1; last >= std::max(count, 0); --last)
        RemoveColumn(last);
}

void TableRow::InsertColumn(int index)
{
    if (GetColumn(index))
        m_cells.Insert(index, NewCell());
}

} // namespace ztc
