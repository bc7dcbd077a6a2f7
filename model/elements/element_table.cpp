/*
 * Changes the grid's shape and looks up its cells. Row operations change the row list and the
 * vertical header; column operations change the horizontal header and then each row. The row list
 * is the source of the row count, which is copied into the table record, while the column count
 * lives only in that record. New rows take their width and styles from the element's own records.
 */
#include "model/elements/element_table.h"

#include <algorithm>
#include <limits>

namespace ztc {

ElementTable::ElementTable(int id)
    : ElementKind(id)
{
    AddProperty(MakeEditorOnlyProperty<PropertyTable>());
    AddProperty(MakeEditorOnlyProperty<PropertyText>());
    AddProperty(MakeEditorOnlyProperty<PropertyBorderTable>());
}

std::unique_ptr<TableRow> ElementTable::NewRow() const
{
    // Uses the column count in the record, so that count must be current before a row is made.
    return std::make_unique<TableRow>(GetColumnCount(), GetDefaultBorderStyleOption(), GetDefaultTextStyleOption());
}

void ElementTable::SetRowCount(int count)
{
    // A negative count empties the table instead of failing.
    count = std::max(count, 0);
    m_verticalHeader.SetSectionCount(count);
    // Rows go from the end, so the remaining ones keep their index and cells. From 5 rows to 3,
    // indexes 4 and 3 are removed.
    while (GetRowCount() > count)
        m_rows.RemoveAt(GetRowCount() - 1);
    while (GetRowCount() < count)
        m_rows.Add(NewRow());
    GetPropertyTable()->row = count;
}

void ElementTable::InsertRow(int row)
{
    // No row at this index means append. With 3 rows, both `InsertRow(3)`, which `AddRow` calls,
    // and `InsertRow(-1)` give a fourth row at the end.
    if (!GetRowAt(row)) {
        SetRowCount(GetRowCount() + 1);
        return;
    }
    m_verticalHeader.InsertSection(row);
    m_rows.Insert(row, NewRow());
    GetPropertyTable()->row = GetRowCount();
}

void ElementTable::RemoveRow(int row)
{
    // The list checks the index; if it removes nothing, the header and the count must stay
    // untouched too.
    if (!m_rows.RemoveAt(row))
        return;
    m_verticalHeader.RemoveSection(row);
    GetPropertyTable()->row = GetRowCount();
}

void ElementTable::SetColumnCount(int count)
{
    count = std::max(count, 0);
    m_horizontalHeader.SetSectionCount(count);
    for (TableRow* row : m_rows)
        row->SetColumnCount(count);
    // With no rows there are no cells to resize, but the count is still kept for rows added later.
    GetPropertyTable()->column = count;
}

void ElementTable::InsertColumn(int column)
{
    if (column < 0 || column >= GetColumnCount()) {
        SetColumnCount(GetColumnCount() + 1);
        return;
    }
    m_horizontalHeader.InsertSection(column);
    for (TableRow* row : m_rows)
        row->InsertColumn(column);
    // Raised by hand, since unlike the row count it has no list to be read from.
    ++GetPropertyTable()->column;
}

void ElementTable::RemoveColumn(int column)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    m_horizontalHeader.RemoveSection(column);
    for (TableRow* row : m_rows)
        row->RemoveColumn(column);
    --GetPropertyTable()->column;
}

TableItem* ElementTable::GetItem(int row, int column) const
{
    const TableRow* cells = GetRowAt(row);
    return cells ? cells->GetColumn(column) : nullptr;
}

int ElementTable::GetRowSpan(int row, int column) const
{
    const TableItem* cell = GetItem(row, column);
    return cell ? cell->GetRowSpan() : 1;
}

int ElementTable::GetColumnSpan(int row, int column) const
{
    const TableItem* cell = GetItem(row, column);
    return cell ? cell->GetColumnSpan() : 1;
}

void ElementTable::SetSpan(int row, int column, int rowSpan, int columnSpan)
{
    if (TableItem* cell = GetItem(row, column)) {
        cell->SetRowSpan(rowSpan);
        cell->SetColumnSpan(columnSpan);
    }
}

int ElementTable::GetMaxZorder() const
{
    // Starts at the lowest `int` so that cells with negative z-orders still count.
    int highest = std::numeric_limits<int>::min();
    for (const TableRow* row : m_rows) {
        for (const TableItem* cell : row->GetColumns())
            highest = std::max(highest, cell->GetZorder());
    }
    return highest;
}

void ElementTable::MapNewResource(const std::string& oldId, const std::string& newId)
{
    MapResourceId(m_resId, oldId, newId);
}

void ElementTable::CollectResources(ResourceIdSet& ids, ResourceScope scope) const
{
    Element::CollectResources(ids, scope);
    AddResourceId(ids, m_resId);
}

} // namespace ztc
