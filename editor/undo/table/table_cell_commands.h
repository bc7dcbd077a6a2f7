#pragma once

#include "editor/undo/step_names.h"
#include "editor/undo/table/element_table_item_data.h"
#include "editor/undo/table/table_undo_command.h"

#include <QList>
#include <QRect>
#include <QString>

#include <functional>

namespace ztc {
class ElementTable;
}

namespace undo_cmds {

/// A cell and the text that undo gives it back.
struct TableCellText
{
    int row = 0;
    int column = 0;
    QString text;
};

/// Empties the texts of cells. The records' texts are replaced at construction by the cells' own texts.
class TableCellTextsCommand : public TableUndoCommand
{
public:
    void undo() override;
    void redo() override;

protected:
    TableCellTextsCommand(Element& element, const QList<TableCellText>& cells, QUndoCommand* parent);

private:
    /// Gives each existing cell its text from `text`, and lists it.
    void write(const std::function<QString(const TableCellText&)>& text);

    QList<TableCellText> m_cells;
};

/// Clearing selected cells, rows or columns.
class TableClearCellsCommand : public TableCellTextsCommand
{
public:
    using Cell = TableCellText;

    TableClearCellsCommand(Element& element, const QList<Cell>& cells, QUndoCommand* parent = nullptr)
        : TableCellTextsCommand(element, cells, parent)
    {}
};

/// A cut, whose cells went to the clipboard before the push.
class TableCutCellsCommand : public TableCellTextsCommand
{
public:
    using Cell = TableCellText;

    TableCutCellsCommand(Element& element, const QList<Cell>& cells, QUndoCommand* parent = nullptr)
        : TableCellTextsCommand(element, cells, parent)
    {
        setText(stepName("Cut Cells"));
    }
};

/// Writes clipboard cells into a block that starts at the range's top left cell and ends before `rowEnd` and
/// `columnEnd`. The caller has added the rows and columns that were missing, and pastes only onto single cells.
class TablePasteCellsCommand : public TableUndoCommand
{
public:
    /// `records` row by row, as many as the block has cells.
    TablePasteCellsCommand(Element& element, const QRect& range, int rowEnd, int columnEnd,
                           const QList<ElementTableItemData>& records, QUndoCommand* parent = nullptr);

    /// Gives the cell at `to` the styles of the cell at `from`, and raises it to the highest z-order, when both exist.
    static void copyStyleOptions(ztc::ElementTable& table, int fromRow, int fromColumn, int toRow, int toColumn);

    void undo() override;
    void redo() override;

private:
    QRect m_range;
    QList<ElementTableItemData> m_records;
    int m_rowEnd;
    int m_columnEnd;
    QList<TableCellCopy> m_cells; // What the last redo overwrote, in the order written.
};

} // namespace undo_cmds
