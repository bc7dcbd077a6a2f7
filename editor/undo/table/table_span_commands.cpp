/*
 * Sets the spans of table cells, for one cell or by merging a range, and takes the change back.
 * The constructors copy the old state, so they must run before the table is changed. Redo and undo
 * look the tables and cells up by position on each run and keep no pointers to them; a cell that
 * is gone is skipped. Changed cells are reported to the element as a rectangle with columns as x
 * and rows as y.
 */
#include "editor/undo/table/table_span_commands.h"

#include "editor/document/elements/element.h"
#include "editor/undo/step_names.h"
#include "model/elements/element_table.h"

namespace undo_cmds {

TableSetSpanCommand::TableSetSpanCommand(Element& element, int row, int column, int rowSpan, int columnSpan,
                                         QUndoCommand* parent)
    : TableUndoCommand(element, parent)
    , m_row(row)
    , m_column(column)
    , m_rowSpan(rowSpan)
    , m_columnSpan(columnSpan)
{
    setText(stepName("Split Cells"));
    const ztc::ElementTable* table = tableOf(element);
    // Without a table or a cell here, the old order and spans stay at the 1 that the class gives
    // them.
    if (const ztc::TableItem* cell = table ? table->GetItem(row, column) : nullptr) {
        m_oldZOrder = cell->GetZorder();
        m_oldRowSpan = cell->GetRowSpan();
        m_oldColumnSpan = cell->GetColumnSpan();
    }
}

void TableSetSpanCommand::redo()
{
    for (Element* element : tables()) {
        ztc::ElementTable& table = *tableOf(*element);
        ztc::TableItem* cell = table.GetItem(m_row, m_column);
        if (!cell)
            continue;
        cell->SetRowSpan(m_rowSpan);
        cell->SetColumnSpan(m_columnSpan);
        // The maximum is read on each redo: if the highest order is 7, the cell gets 8 and lies
        // above the cells that its new span covers.
        cell->SetZorder(table.GetMaxZorder() + 1);
        notify(*element, element_change::TableCells, QRect(m_column, m_row, 1, 1));
        element->setModified(true);
    }
}

void TableSetSpanCommand::undo()
{
    for (Element* element : tables()) {
        ztc::TableItem* cell = tableOf(*element)->GetItem(m_row, m_column);
        if (!cell)
            continue;
        cell->SetRowSpan(m_oldRowSpan);
        cell->SetColumnSpan(m_oldColumnSpan);
        cell->SetZorder(m_oldZOrder);
        notify(*element, element_change::TableCells, QRect(m_column, m_row, 1, 1));
        restoreModifiedFlags();
    }
}

TableCombineCellsCommand::TableCombineCellsCommand(Element& element, const QRect& range, QUndoCommand* parent)
    : TableUndoCommand(element, parent)
    , m_range(range)
{
    setText(stepName("Merge Cells"));
    const ztc::ElementTable* table = tableOf(element);
    const ztc::TableItem* anchor = table ? table->GetItem(range.top(), range.left()) : nullptr;
    // Leaving here keeps m_cells empty. Redo and undo both test that, so no merge is made that
    // could not be taken back.
    if (!anchor)
        return;
    m_anchorZOrder = anchor->GetZorder();
    // QRect counts bottom() and right() as inside, hence <=. With left 2, top 1, width 3 and
    // height 2, rows 1 to 2 and columns 2 to 4 are copied, six cells in all.
    for (int row = range.top(); row <= range.bottom(); ++row) {
        for (int column = range.left(); column <= range.right(); ++column) {
            if (const ztc::TableItem* cell = table->GetItem(row, column))
                m_cells.append({row, column, *cell});
        }
    }
}

void TableCombineCellsCommand::copyStyleOptions(ztc::ElementTable& table, int fromRow, int fromColumn, int toRow,
                                                int toColumn)
{
    const ztc::TableItem* from = table.GetItem(fromRow, fromColumn);
    ztc::TableItem* to = table.GetItem(toRow, toColumn);
    if (from && to)
        to->CopyStyleOptions(*from);
}

void TableCombineCellsCommand::redo()
{
    if (m_cells.isEmpty())
        return;
    for (Element* element : tables()) {
        ztc::ElementTable& table = *tableOf(*element);
        ztc::TableItem* anchor = table.GetItem(m_range.top(), m_range.left());
        if (!anchor)
            continue;
        anchor->SetRowSpan(m_range.height());
        anchor->SetColumnSpan(m_range.width());
        anchor->SetZorder(table.GetMaxZorder() + 1);
        for (int row = m_range.top(); row <= m_range.bottom(); ++row) {
            for (int column = m_range.left(); column <= m_range.right(); ++column) {
                ztc::TableItem* cell = table.GetItem(row, column);
                // The top left cell must be passed over, or the spans just set would go back to 1
                // and its text would be lost.
                if (!cell || cell == anchor)
                    continue;
                cell->SetRowSpan(1);
                cell->SetColumnSpan(1);
                cell->SetText({});
                cell->CopyStyleOptions(*anchor);
            }
        }
        notify(*element, element_change::TableCells, m_range);
        element->setModified(true);
    }
}

void TableCombineCellsCommand::undo()
{
    if (m_cells.isEmpty())
        return;
    for (Element* element : tables()) {
        ztc::ElementTable& table = *tableOf(*element);
        ztc::TableItem* anchor = table.GetItem(m_range.top(), m_range.left());
        if (!anchor)
            continue;
        // One order is enough to restore, since redo raises no other cell.
        anchor->SetZorder(m_anchorZOrder);
        // The top left cell is among the copies, so its old spans come back here as well.
        for (const TableCellCopy& copy : qAsConst(m_cells)) {
            ztc::TableItem* cell = table.GetItem(copy.row, copy.column);
            if (!cell)
                continue;
            cell->SetRowSpan(copy.cell.GetRowSpan());
            cell->SetColumnSpan(copy.cell.GetColumnSpan());
            cell->SetText(copy.cell.GetText());
            cell->CopyStyleOptions(copy.cell);
        }
        notify(*element, element_change::TableCells, m_range);
        restoreModifiedFlags();
    }
}

} // namespace undo_cmds
