#pragma once

#include "editor/undo/table/table_undo_command.h"

#include <QList>
#include <QRect>

namespace ztc {
class ElementTable;
}

namespace undo_cmds {

/// The row and column span of one cell; 1 × 1 splits a merged cell. The cell is raised above all others.
class TableSetSpanCommand : public TableUndoCommand
{
public:
    TableSetSpanCommand(Element& element, int row, int column, int rowSpan, int columnSpan,
                        QUndoCommand* parent = nullptr);

    void undo() override;
    void redo() override;

private:
    int m_row;
    int m_column;
    int m_oldZOrder = 1;
    int m_oldRowSpan = 1;
    int m_oldColumnSpan = 1;
    int m_rowSpan;
    int m_columnSpan;
};

/// Merges a range of cells into its top left cell, which is raised above all others. The other cells become empty
/// single cells with the top left cell's styles.
class TableCombineCellsCommand : public TableUndoCommand
{
public:
    /// Columns as x, rows as y, both ends included; the range lies inside the table.
    TableCombineCellsCommand(Element& element, const QRect& range, QUndoCommand* parent = nullptr);

    /// Gives the cell at `to` the border and text styles of the cell at `from`, when both exist.
    static void copyStyleOptions(ztc::ElementTable& table, int fromRow, int fromColumn, int toRow, int toColumn);

    void undo() override;
    void redo() override;

private:
    QRect m_range;
    int m_anchorZOrder = 0;
    QList<TableCellCopy> m_cells; // Row by row from the top, each from the left; empty without a top left cell.
};

} // namespace undo_cmds
