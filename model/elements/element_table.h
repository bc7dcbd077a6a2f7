#pragma once

#include "model/elements/element_kind.h"
#include "model/elements/table_header.h"
#include "model/elements/table_row.h"
#include "model/owning_list.h"
#include "model/properties/property_table.h"

#include <string>
#include <utility>

namespace ztc {

/// A grid of text cells. Before a save the editor renders it into a picture resource, which is what the player shows.
///
/// The row and column operations keep the cells, the two headers and the table record's counts in step. Insertions
/// out of range append; other indexes out of range change nothing.
class ElementTable final : public ElementKind<ElementTable>
{
public:
    static constexpr char kTypeName[] = "table";

    explicit ElementTable(int id = 0);

    /// The rendered picture.
    const std::string& GetResId() const { return m_resId; }
    void SetResId(std::string resId) { m_resId = std::move(resId); }
    /// The margin that the rendered picture has around the table for its outer border. Not saved.
    int GetSnapshotMargin() const { return m_snapshotMargin; }
    void SetSnapshotMargin(int margin) { m_snapshotMargin = margin; }

    PropertyTable* GetPropertyTable() const { return GetProperty<PropertyTable>(); }

    const OwningList<TableRow>& GetRows() const { return m_rows; }
    TableRow* GetRowAt(int row) const { return m_rows.GetAt(row); }
    int GetRowCount() const { return m_rows.GetCount(); }
    void SetRowCount(int count);
    void AddRow() { InsertRow(GetRowCount()); }
    void InsertRow(int row);
    void RemoveRow(int row);

    int GetColumnCount() const { return GetPropertyTable()->column; }
    void SetColumnCount(int count);
    void AddColumn() { InsertColumn(GetColumnCount()); }
    void InsertColumn(int column);
    void RemoveColumn(int column);

    /// Null when there is no such cell.
    TableItem* GetItem(int row, int column) const;
    /// 1 when there is no such cell.
    int GetRowSpan(int row, int column) const;
    int GetColumnSpan(int row, int column) const;
    /// Stores the spans unchecked; the covered cells stay as they are.
    void SetSpan(int row, int column, int rowSpan, int columnSpan);
    /// The highest z-order of all cells; the lowest `int` when there are none.
    int GetMaxZorder() const;

    /// The column widths.
    const TableHeader& GetHorizontalHeader() const { return m_horizontalHeader; }
    TableHeader& GetHorizontalHeader() { return m_horizontalHeader; }
    int GetHorizontalDefaultSectionSize() const { return m_horizontalHeader.GetDefaultSectionSize(); }
    void SetHorizontalDefaultSectionSize(int size) { m_horizontalHeader.SetDefaultSectionSize(size); }
    int GetHorizontalSectionSize(int column) const { return m_horizontalHeader.GetSectionSize(column); }
    void SetHorizontalSectionSize(int column, int size) { m_horizontalHeader.SetSectionSize(column, size); }

    /// The row heights.
    const TableHeader& GetVerticalHeader() const { return m_verticalHeader; }
    TableHeader& GetVerticalHeader() { return m_verticalHeader; }
    int GetVerticalDefaultSectionSize() const { return m_verticalHeader.GetDefaultSectionSize(); }
    void SetVerticalDefaultSectionSize(int size) { m_verticalHeader.SetDefaultSectionSize(size); }
    int GetVerticalSectionSize(int row) const { return m_verticalHeader.GetSectionSize(row); }
    void SetVerticalSectionSize(int row, int size) { m_verticalHeader.SetSectionSize(row, size); }

    /// The styles of new cells. Changing them leaves the existing cells alone.
    PropertyText* GetDefaultTextStyleOption() const { return GetProperty<PropertyText>(); }
    void SetDefaultTextStyleOption(const PropertyText& style) { *GetDefaultTextStyleOption() = style; }
    PropertyBorderTable* GetDefaultBorderStyleOption() const { return GetProperty<PropertyBorderTable>(); }
    void SetDefaultBorderStyleOption(const PropertyBorderTable& style) { *GetDefaultBorderStyleOption() = style; }

    void MapNewResource(const std::string& oldId, const std::string& newId) override;
    void CollectResources(ResourceIdSet& ids, ResourceScope scope) const override;

private:
    std::unique_ptr<TableRow> NewRow() const;

    std::string m_resId;
    int m_snapshotMargin = 0;
    TableHeader m_horizontalHeader;
    TableHeader m_verticalHeader;
    OwningList<TableRow> m_rows;
};

} // namespace ztc
