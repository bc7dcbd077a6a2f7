#include "editor/undo/elements/table_snapshot.h"

#include "editor/document/elements/element.h"
#include "model/elements/element_table.h"

namespace undo_cmds {

bool TableSnapshot::covers(const Element& element, int propertyType)
{
    if (!element.model()->As<ztc::ElementTable>())
        return false;
    switch (static_cast<ztc::PropertyType>(propertyType)) {
    case ztc::PropertyType::Text:
    case ztc::PropertyType::Table:
    case ztc::PropertyType::BorderTable:
        return true;
    default:
        return false;
    }
}

TableSnapshot::TableSnapshot(const Element& table)
    : m_width(table.width())
    , m_height(table.height())
{
    const auto& model = *table.model()->As<ztc::ElementTable>();
    m_columnCount = model.GetColumnCount();
    m_horizontalHeader = model.GetHorizontalHeader();
    m_verticalHeader = model.GetVerticalHeader();
    m_rows.reserve(model.GetRowCount());
    for (const ztc::TableRow* row : model.GetRows()) {
        std::vector<ztc::TableItem>& cells = m_rows.emplace_back();
        cells.reserve(row->GetColumnCount());
        for (const ztc::TableItem* cell : row->GetColumns())
            cells.push_back(*cell);
    }
}

void TableSnapshot::apply(Element& table) const
{
    auto* model = table.model()->As<ztc::ElementTable>();
    if (!model)
        return;
    model->SetRowCount(static_cast<int>(m_rows.size()));
    model->SetColumnCount(m_columnCount);
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) {
        ztc::TableRow* row = model->GetRowAt(r);
        // A row that held another number of cells than the table says keeps that number.
        row->SetColumnCount(static_cast<int>(m_rows[r].size()));
        for (int c = 0; c < static_cast<int>(m_rows[r].size()); ++c)
            *row->GetColumn(c) = m_rows[r][c];
    }
    model->GetHorizontalHeader() = m_horizontalHeader;
    model->GetVerticalHeader() = m_verticalHeader;
    table.setSize(m_width, m_height);
    table.notifyChanged(element_change::TableStructure);
}

} // namespace undo_cmds
