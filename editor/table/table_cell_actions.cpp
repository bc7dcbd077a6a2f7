// The selection of a table item's cells and the edits of selected cells, rows and columns.

#include "editor/table/table_cell_actions.h"

#include "editor/document/elements/element.h"
#include "editor/document/elements/table_element.h"
#include "editor/services/util/system.h"
#include "editor/table/element_table_item.h"
#include "editor/table/element_table_widget.h"
#include "editor/undo/elements/change_table_item_text_command.h"
#include "editor/undo/for_command.h"
#include "editor/undo/table/table_cell_commands.h"
#include "editor/undo/table/table_section_commands.h"
#include "model/elements/element_table.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <algorithm>

// Item and widget are kept by reference and must outlive this object. The edits of content and
// sections below do not write to the table themselves but push undo commands to the item.
TableCellActions::TableCellActions(ElementTableItem& item, ElementTableWidget& widget)
    : m_item(item)
    , m_widget(widget)
{}

// Goes by the style targets recorded in the element, not by the selection the widget shows at the
// moment. Positions for which the widget has no cell are left out.
QList<QTableWidgetItem*> TableCellActions::selectedItems() const
{
    QList<QTableWidgetItem*> cells;
    for (const CellPosition& position : m_item.tableElement().styleTargets()) {
        if (QTableWidgetItem* cell = m_widget.item(position.row, position.column))
            cells.append(cell);
    }
    return cells;
}

void TableCellActions::writeSelectionRoles()
{
    // Writing roles makes the widget emit its item-changed signals; blocked, they cannot be taken
    // for edits by the user.
    const QSignalBlocker blocker(&m_widget);
    for (const TableCell& cell : m_item.tableElement().selectedCells())
        m_item.updateTableItems(QRect(cell.column, cell.row, 1, 1));
    m_item.update();
}

void TableCellActions::refreshStyleTargets()
{
    const QSignalBlocker blocker(&m_widget);
    for (QTableWidgetItem* cell : selectedItems()) {
        if (const ztc::TableItem* source = m_item.modelCell(*cell))
            ElementTableItem::setItemStyleOptions(*cell, *source);
    }
}

QList<QTableWidgetItem*> TableCellActions::recordSelection(bool selected)
{
    QList<QTableWidgetItem*> cells = m_widget.selectedItems();
    const int columns = m_widget.columnCount();
    // Qt promises no order for the selected items, so they are put into row order: with 4 columns,
    // row 0, column 3 (3) comes before row 1, column 0 (4).
    std::sort(cells.begin(), cells.end(), [columns](const QTableWidgetItem* a, const QTableWidgetItem* b) {
        return a->row() * columns + a->column() < b->row() * columns + b->column();
    });
    QList<TableCell> recorded;
    // Cells without a model counterpart are left out of the record but stay in the returned list,
    // so the two can differ in length.
    for (const QTableWidgetItem* cell : qAsConst(cells))
        if (const ztc::TableItem* source = m_item.modelCell(*cell))
            recorded.append({cell->row(), cell->column(), source->GetZorder()});
    if (selected)
        m_item.tableElementToEdit().selectCells(recorded);
    else
        m_item.tableElementToEdit().setSelectedCells(recorded);
    return cells;
}

// The result says whether the key is one of those handled here, the event's accepted flag whether
// it was used: a delete key without a selection gives true with the event ignored.
bool TableCellActions::handleKey(QKeyEvent& event)
{
    // On some platforms Back also stands for Alt+Left, which the modifier test excludes.
    const bool back = event.modifiers() == Qt::NoModifier && event.matches(QKeySequence::Back);
    if (util::isDeleteKey(event) || back) {
        // clearContent() empties the whole table when nothing is selected, so the key must stop
        // here.
        if (m_widget.selectedItems().isEmpty()) {
            event.ignore();
            return true;
        }
        clearContent();
    } else if (event.matches(QKeySequence::Copy)) {
        m_widget.copy();
    } else if (event.matches(QKeySequence::Cut)) {
        cutContent();
    } else if (event.matches(QKeySequence::Paste)) {
        m_widget.paste();
    } else {
        return false;
    }
    event.accept();
    return true;
}

// Without a selection the whole table is cleared. In both cases a clear that would change no text
// pushes nothing, so no empty undo step arises.
void TableCellActions::clearContent()
{
    QList<undo_cmds::TableClearCellsCommand::Cell> cells;
    const QList<QTableWidgetItem*> selected = m_widget.selectedItems();
    if (!selected.isEmpty()) {
        for (const QTableWidgetItem* cell : selected)
            if (!cell->text().isEmpty())
                cells.append({cell->row(), cell->column(), {}});
    } else {
        bool anyText = false;
        for (int r = 0; r < m_widget.rowCount(); ++r) {
            for (int c = 0; c < m_widget.columnCount(); ++c) {
                if (const QTableWidgetItem* cell = m_widget.item(r, c)) {
                    cells.append({r, c, {}});
                    anyText = anyText || !cell->text().isEmpty();
                }
            }
        }
        if (!anyText)
            return;
    }
    if (!cells.isEmpty())
        m_item.pushUndoCommand(new undo_cmds::TableClearCellsCommand(undo_cmds::forCommand(*m_item.element()), cells));
}

void TableCellActions::setEqualRowHeight()
{
    setEqualSections(false);
}

void TableCellActions::setEqualColumnWidth()
{
    setEqualSections(true);
}

void TableCellActions::setEqualSections(bool columns)
{
    const int count = columns ? m_widget.columnCount() : m_widget.rowCount();
    if (count <= 0)
        return;
    // The guard above keeps the divisor from being 0. The division is in whole numbers: a width of
    // 100 over 3 columns gives 33 each, and the remaining 1 is dropped.
    const int size = int(columns ? m_item.rect().width() : m_item.rect().height()) / count;
    QList<undo_cmds::TableResizeSectionsCommand::Section> sections;
    for (int index = 0; index < count; ++index)
        sections.append({index, size, 0});
    m_item.pushUndoCommand(
        new undo_cmds::TableResizeSectionsCommand(undo_cmds::forCommand(*m_item.element()), columns, sections, false));
}

QList<int> TableCellActions::allSections(int count)
{
    QList<int> sections;
    for (int index = 0; index < count; ++index)
        sections.append(index);
    return sections;
}

QRect TableCellActions::ownRange() const
{
    // The cells' own positions: spans do not widen them.
    QRect range;
    // Uniting with a null rectangle yields the other one, so the first cell sets the start and an
    // empty selection returns a null rectangle. Rows 1 and 3 of column 2 give x 2, y 1, width 1,
    // height 3.
    for (const QTableWidgetItem* cell : m_widget.selectedItems())
        range |= QRect(cell->column(), cell->row(), 1, 1);
    return range;
}

// Each index appears once, in the order in which Qt lists the cells, which need not be ascending.
QList<int> TableCellActions::selectedSections(bool columns) const
{
    QList<int> sections;
    for (const QTableWidgetItem* cell : m_widget.selectedItems()) {
        const int index = columns ? cell->column() : cell->row();
        if (!sections.contains(index))
            sections.append(index);
    }
    return sections;
}

// False means that nothing was pushed. Reaching the limit exactly is still allowed.
bool TableCellActions::insertSections(bool columns, int index, int count)
{
    const int present = columns ? m_widget.columnCount() : m_widget.rowCount();
    // Past the limit the table would lose the sections again on the next rebuild.
    if (count < 1 || present + count > ElementTableItem::kMaxSections)
        return false;
    if (columns)
        m_item.pushUndoCommand(
            new undo_cmds::TableInsertColumnsCommand(undo_cmds::forCommand(*m_item.element()), index, count));
    else
        m_item.pushUndoCommand(
            new undo_cmds::TableInsertRowsCommand(undo_cmds::forCommand(*m_item.element()), index, count));
    return true;
}

void TableCellActions::cutContent()
{
    QList<undo_cmds::TableCutCellsCommand::Cell> cells;
    const QList<QTableWidgetItem*> selected = m_widget.selectedItems();
    if (selected.isEmpty()) {
        for (int r = 0; r < m_widget.rowCount(); ++r)
            for (int c = 0; c < m_widget.columnCount(); ++c)
                if (const QTableWidgetItem* cell = m_widget.item(r, c); cell && !cell->text().isEmpty())
                    cells.append({r, c, {}});
    } else {
        for (const QTableWidgetItem* cell : selected)
            if (!cell->text().isEmpty())
                cells.append({cell->row(), cell->column(), {}});
        const QRect range = m_widget.itemsRangeRect(selected);
        // For a selection with gaps copy() would leave the clipboard alone and the cut text would
        // not be on it, so nothing is cut either. The copy is made before the command is pushed,
        // while the cells still hold their text.
        if (!m_widget.isRectRange(selected, range.size()))
            return;
        m_widget.copy();
    }
    if (!cells.isEmpty())
        m_item.pushUndoCommand(new undo_cmds::TableCutCellsCommand(undo_cmds::forCommand(*m_item.element()), cells));
}

void TableCellActions::pasteText(int row, int column, const QString& text)
{
    const ztc::TableItem* cell = m_item.table().GetItem(row, column);
    // Pasting the text that is already there leaves no undo step. The comparison is with the
    // model's text, not the widget's.
    if (!cell || QString::fromStdString(cell->GetText()) == text)
        return;
    m_item.pushUndoCommand(
        new undo_cmds::ChangeTableItemTextCommand(undo_cmds::forCommand(*m_item.element()), row, column, text));
}

void TableCellActions::paste(int rows, int columns, const QList<ElementTableItemData>& items)
{
    QList<QTableWidgetItem*> selected = m_widget.selectedItems();
    if (rows * columns != items.size() || selected.isEmpty())
        return;
    const int columnCount = m_widget.columnCount();
    const int rowCount = m_widget.rowCount();
    // The paste starts at the first selected cell in row order, which need not be the selection's
    // top-left corner: of row 0, column 3 and row 1, column 0 it is the former.
    const QTableWidgetItem* first = *std::min_element(
        selected.begin(), selected.end(), [columnCount](const QTableWidgetItem* a, const QTableWidgetItem* b) {
            return a->row() * columnCount + a->column() < b->row() * columnCount + b->column();
        });
    const int top = first->row();
    const int left = first->column();
    // Both ends are exclusive: 2 rows pasted at row 4 end at 6.
    const int endRow = top + rows;
    const int endColumn = left + columns;
    // A growth past the limit would be cut again at the next rebuild, and undo would then leave the table short.
    if (endRow > ElementTableItem::kMaxSections || endColumn > ElementTableItem::kMaxSections)
        return;
    // A combined area in the part of the target that already exists stops the whole paste before
    // anything is pushed. Positions beyond the present table hold no cells yet and are not asked.
    for (int r = top; r < std::min(rowCount, endRow); ++r)
        for (int c = left; c < std::min(columnCount, endColumn); ++c)
            if (m_widget.rowSpan(r, c) > 1 || m_widget.columnSpan(r, c) > 1)
                return;
    {
        // The flag is up only while the table grows; it returns to its former value at the end of
        // the block, before the paste command is pushed.
        QScopedValueRollback<bool> defer(m_deferRebuild, true);
        for (int c = columnCount; c < endColumn; ++c)
            m_item.pushUndoCommand(
                new undo_cmds::TableInsertColumnsCommand(undo_cmds::forCommand(*m_item.element()), -1, 1));
        for (int r = rowCount; r < endRow; ++r)
            m_item.pushUndoCommand(
                new undo_cmds::TableInsertRowsCommand(undo_cmds::forCommand(*m_item.element()), -1, 1));
    }
    // QRect includes its corners: from column 2 to the exclusive end 5 the right side is 4 and the
    // width 3.
    const QRect target(QPoint(left, top), QPoint(endColumn - 1, endRow - 1));
    m_item.pushUndoCommand(new undo_cmds::TablePasteCellsCommand(undo_cmds::forCommand(*m_item.element()), target,
                                                                 endRow, endColumn, items));
}

// Lists all cells of the rows, empty ones included, unlike clearContent(), which looks for text
// first.
void TableCellActions::clearRows(const QList<int>& rows)
{
    QList<undo_cmds::TableClearCellsCommand::Cell> cells;
    for (int r : rows) {
        for (int c = 0; c < m_widget.columnCount(); ++c)
            cells.append({r, c, {}});
    }
    m_item.pushUndoCommand(new undo_cmds::TableClearCellsCommand(undo_cmds::forCommand(*m_item.element()), cells));
}

// A single command holds the cells of all the columns, so they are cleared in one step.
void TableCellActions::clearColumns(const QList<int>& columns)
{
    QList<undo_cmds::TableClearCellsCommand::Cell> cells;
    for (int c : columns) {
        for (int r = 0; r < m_widget.rowCount(); ++r)
            cells.append({r, c, {}});
    }
    m_item.pushUndoCommand(new undo_cmds::TableClearCellsCommand(undo_cmds::forCommand(*m_item.element()), cells));
}
