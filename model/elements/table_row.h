#pragma once

#include "model/elements/table_item.h"
#include "model/owning_list.h"

#include <memory>

namespace ztc {

/// The cells of one table row. Indexes out of range change nothing.
class TableRow
{
public:
    /// New cells copy the two styles, which must outlive the row; a null style leaves a cell's defaults.
    TableRow(int columnCount, const PropertyBorderTable* borderStyle, const PropertyText* textStyle);
    /// A copy builds new cells from the values that the source's styles had when it was made.
    TableRow(const TableRow& other);
    TableRow& operator=(const TableRow& other) { return *this = TableRow(other); }
    TableRow(TableRow&&) noexcept = default;
    TableRow& operator=(TableRow&&) noexcept = default;

    const OwningList<TableItem>& GetColumns() const { return m_cells; }
    int GetColumnCount() const { return m_cells.GetCount(); }
    TableItem* GetColumn(int index) const { return m_cells.GetAt(index); }

    /// Appends new cells or deletes cells from the end.
    void SetColumnCount(int count);
    void AddColumn() { m_cells.Add(NewCell()); }
    void InsertColumn(int index);
    void RemoveColumn(int index) { m_cells.RemoveAt(index); }
    void Clear() { m_cells.Clear(); }

private:
    std::unique_ptr<TableItem> NewCell() const { return std::make_unique<TableItem>(m_borderStyle, m_textStyle); }

    std::unique_ptr<const TableItem> m_ownStyles; ///< What the two pointers refer to in a copied row.
    const PropertyBorderTable* m_borderStyle;
    const PropertyText* m_textStyle;
    OwningList<TableItem> m_cells;
};

} // namespace ztc
