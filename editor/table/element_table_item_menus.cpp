// The table item's menus (the table's, the cells' and the header bands') and the cell clipboard: cut, and pastes of
// text or of cells, which grow the table as far as its limit.

#include "editor/table/element_table_item.h"

#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/elements/element.h"
#include "editor/table/element_table_header_view.h"
#include "editor/table/element_table_widget.h"
#include "editor/undo/elements/change_table_item_text_command.h"
#include "editor/undo/for_command.h"
#include "editor/undo/table/table_cell_commands.h"
#include "editor/undo/table/table_section_commands.h"
#include "editor/undo/table/table_span_commands.h"
#include "model/elements/element_table.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QGraphicsScene>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>

#include <algorithm>
#include <functional>

namespace {

QString trTable(const char* text)
{
    return QCoreApplication::translate("ElementTableItem", text);
}

// The menu is the context object of the connection, so the action and whatever it captured are
// released together with the menu.
QAction* addEntry(QMenu& menu, const char* text, const QKeySequence& shortcut, std::function<void()> action,
                  bool enabled = true)
{
    QAction* entry = menu.addAction(trTable(text));
    entry->setShortcut(shortcut);
    entry->setShortcutVisibleInContextMenu(!shortcut.isEmpty());
    entry->setEnabled(enabled);
    QObject::connect(entry, &QAction::triggered, &menu, std::move(action));
    return entry;
}

} // namespace

// The first view of the scene carries out the menu's commands. The result is null without a scene,
// without a view (value(0) gives null on an empty list) or when the view is of another class, so
// callers have to test it.
PageGraphicsView* ElementTableItem::pageView() const
{
    return scene() ? qobject_cast<PageGraphicsView*>(scene()->views().value(0)) : nullptr;
}

// The menu deletes itself once closed, so a caller shows it and keeps no pointer beyond that.
QMenu* ElementTableItem::newMenu() const
{
    QWidget* parent = scene() ? scene()->views().value(0) : nullptr;
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("table_menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    return menu;
}

// What concerns the element as a whole goes to the page view, what concerns cells and sections
// stays in this item. The position is not used, as the menu opens at the cursor.
void ElementTableItem::showTableMenu(const QPoint&)
{
    QMenu* menu = newMenu();
    // Wraps a view command for addEntry. The view is looked up when the entry is chosen, and the
    // entry does nothing if there is none. The inner lambda holds its own copy of the action
    // because it runs after the wrapper has returned.
    const auto onView = [this](std::function<void(PageGraphicsView&)> action) {
        return [this, action] {
            if (PageGraphicsView* view = pageView())
                action(*view);
        };
    };
    addEntry(*menu, "Cut", QKeySequence(QStringLiteral("CTRL+X")), onView([](PageGraphicsView& view) { view.cut(); }));
    addEntry(*menu, "Copy", QKeySequence::Copy, onView([](PageGraphicsView& view) { view.copy(); }));
    addEntry(*menu, "Paste", QKeySequence::Paste,
             onView([](PageGraphicsView& view) { view.paste(TextPasteOption::PasteTarget); }));
    addEntry(*menu, "Delete", QKeySequence::Delete, onView([](PageGraphicsView& view) { view.del(); }));
    addEntry(*menu, "Clear", {}, [this] { clearContent(); });
    menu->addSeparator();
    addEntry(*menu, "Equal rows", {}, [this] { setEqualRowHeight(); });
    addEntry(*menu, "Equal columns", {}, [this] { setEqualColumnWidth(); });
    addEntry(*menu, "Fit rows to content", {}, [this] { fitRowsToContent(allSections(m_tableWidget->rowCount())); });
    addEntry(*menu, "Fit columns to content", {},
             [this] { fitColumnsToContent(allSections(m_tableWidget->columnCount())); });
    menu->addSeparator();
    addEntry(*menu, "MoveUp", {}, onView([](PageGraphicsView& view) { view.zMove(0); }));
    addEntry(*menu, "MoveDown", {}, onView([](PageGraphicsView& view) { view.zMove(1); }));
    addEntry(*menu, "MoveTop", {}, onView([](PageGraphicsView& view) { view.zMove(2); }));
    addEntry(*menu, "MoveBottom", {}, onView([](PageGraphicsView& view) { view.zMove(3); }));
    menu->addSeparator();
    // Read once and captured, so that the entry's text and its effect agree: a locked table shows
    // UnLock and passes false, an unlocked one shows Lock and passes true.
    const bool locked = element()->isLocked();
    addEntry(*menu, locked ? "UnLock" : "Lock", {},
             onView([locked](PageGraphicsView& view) { view.setElementsLockState(!locked); }));
    menu->exec(QCursor::pos());
}

bool ElementTableItem::copyData()
{
    return m_tableWidget->copy();
}

bool ElementTableItem::pasteData()
{
    return m_tableWidget->paste();
}

QList<int> ElementTableItem::allSections(int count)
{
    QList<int> sections;
    for (int index = 0; index < count; ++index)
        sections.append(index);
    return sections;
}

// First brings the selection in line with the click, then builds the entries from it. Insertion
// and deletion read the selection again when they are chosen, while combining and splitting use
// the positions captured here.
void ElementTableItem::showContentMenu(const QPoint& pos)
{
    QTableWidgetItem* clicked = m_tableWidget->itemAt(pos);
    if (!clicked) {
        m_tableWidget->clearSelection();
        return;
    }
    QList<QTableWidgetItem*> selected = m_tableWidget->selectedItems();
    if (!selected.contains(clicked)) {
        // A click beside the selection works on that cell alone, and offers no combining or splitting.
        m_tableWidget->clearSelection();
        clicked->setSelected(true);
        // The list is emptied although the clicked cell is now selected: with a size of 0, neither
        // of the branches for splitting and combining applies.
        selected.clear();
    }
    const QRect range = m_tableWidget->itemsRangeRect(selected);

    QMenu* menu = newMenu();
    addEntry(*menu, "Cut", QKeySequence::Cut, [this] { cutContent(); });
    addEntry(*menu, "Copy", QKeySequence::Copy, [this] { copyData(); });
    addEntry(*menu, "Paste", QKeySequence::Paste, [this] { pasteData(); });
    addEntry(*menu, "Clear", QKeySequence::Delete, [this] { clearContent(); });
    menu->addSeparator();
    // For an empty selection ownRange() is a null rectangle with its top at 0 and its bottom at
    // -1, which would read as an insertion at index 0, so the insertions test for a selection
    // first.
    const auto hasSelection = [this] { return !m_tableWidget->selectedItems().isEmpty(); };
    addEntry(*menu, "Insert row at the front", {}, [=] {
        if (hasSelection())
            insertSections(false, ownRange().top(), 1);
    });
    // QRect::bottom() is the last row inside the range, so the new row goes one past it: with rows
    // 2 to 3 selected it is inserted at 4.
    addEntry(*menu, "Insert row at the back", {}, [=] {
        if (hasSelection())
            insertSections(false, ownRange().bottom() + 1, 1);
    });
    addEntry(*menu, "Insert column at the front", {}, [=] {
        if (hasSelection())
            insertSections(true, ownRange().left(), 1);
    });
    addEntry(*menu, "Insert column at the back", {}, [=] {
        if (hasSelection())
            insertSections(true, ownRange().right() + 1, 1);
    });
    menu->addSeparator();
    addEntry(*menu, "Delete rows", {}, [this] {
        pushUndoCommand(
            new undo_cmds::TableRemoveRowsCommand(undo_cmds::forCommand(*element()), selectedSections(false)));
    });
    addEntry(*menu, "Delete columns", {}, [this] {
        pushUndoCommand(
            new undo_cmds::TableRemoveColumnsCommand(undo_cmds::forCommand(*element()), selectedSections(true)));
    });
    if (selected.size() == 1) {
        const int row = selected.first()->row();
        const int column = selected.first()->column();
        if (m_tableWidget->rowSpan(row, column) > 1 || m_tableWidget->columnSpan(row, column) > 1) {
            menu->addSeparator();
            addEntry(*menu, "Cancel combined cells", {}, [this, row, column] {
                pushUndoCommand(
                    new undo_cmds::TableSetSpanCommand(undo_cmds::forCommand(*element()), row, column, 1, 1));
            });
        }
    } else if (selected.size() > 1 && range.width() * range.height() >= 2
               && m_tableWidget->isRectRange(selected, range.size())) {
        menu->addSeparator();
        addEntry(*menu, "Combine cells", {}, [this, range] {
            pushUndoCommand(new undo_cmds::TableCombineCellsCommand(undo_cmds::forCommand(*element()), range));
        });
    }
    menu->exec(QCursor::pos());
}

// The smallest rectangle around the selected cells, x for columns and y for rows. Cells of row 2
// in columns 1 and 3 give left 1 and width 3, so the gap between them counts too. Without a
// selection it stays null.
QRect ElementTableItem::ownRange() const
{
    // The cells' own positions: spans do not widen them.
    QRect range;
    for (const QTableWidgetItem* cell : m_tableWidget->selectedItems())
        range |= QRect(cell->column(), cell->row(), 1, 1);
    return range;
}

// Each index comes once, in the order in which the selection first names it and not sorted: cells
// in columns 2, 1 and 2 give 2, 1.
QList<int> ElementTableItem::selectedSections(bool columns) const
{
    QList<int> sections;
    for (const QTableWidgetItem* cell : m_tableWidget->selectedItems()) {
        const int index = columns ? cell->column() : cell->row();
        if (!sections.contains(index))
            sections.append(index);
    }
    return sections;
}

// Inserts all the sections in one command or none: with room for one more, a request for two
// returns false and leaves the table as it is. The index is passed on unchecked.
bool ElementTableItem::insertSections(bool columns, int index, int count)
{
    const int present = columns ? m_tableWidget->columnCount() : m_tableWidget->rowCount();
    // Past the limit the table would lose the sections again on the next rebuild.
    if (count < 1 || present + count > kMaxSections)
        return false;
    if (columns)
        pushUndoCommand(new undo_cmds::TableInsertColumnsCommand(undo_cmds::forCommand(*element()), index, count));
    else
        pushUndoCommand(new undo_cmds::TableInsertRowsCommand(undo_cmds::forCommand(*element()), index, count));
    return true;
}

// Collects the cells to empty, each with an empty text as its new content, and leaves out those
// without text. If none remain, no undo step is made.
void ElementTableItem::cutContent()
{
    QList<undo_cmds::TableCutCellsCommand::Cell> cells;
    const QList<QTableWidgetItem*> selected = m_tableWidget->selectedItems();
    if (selected.isEmpty()) {
        for (int r = 0; r < m_tableWidget->rowCount(); ++r)
            for (int c = 0; c < m_tableWidget->columnCount(); ++c)
                if (const QTableWidgetItem* cell = m_tableWidget->item(r, c); cell && !cell->text().isEmpty())
                    cells.append({r, c, {}});
    } else {
        for (const QTableWidgetItem* cell : selected)
            if (!cell->text().isEmpty())
                cells.append({cell->row(), cell->column(), {}});
        const QRect range = m_tableWidget->itemsRangeRect(selected);
        // A selection that does not form a rectangle ends the cut here, before the clipboard or a
        // cell has changed.
        if (!m_tableWidget->isRectRange(selected, range.size()))
            return;
        // The copy has to come before the command, which empties the cells it reads.
        m_tableWidget->copy();
    }
    if (!cells.isEmpty())
        pushUndoCommand(new undo_cmds::TableCutCellsCommand(undo_cmds::forCommand(*element()), cells));
}

// Compares with the model's text, so pasting what the cell already holds adds no undo step. A
// position without a cell is ignored.
void ElementTableItem::pasteText(int row, int column, const QString& text)
{
    const ztc::TableItem* cell = table().GetItem(row, column);
    if (!cell || QString::fromStdString(cell->GetText()) == text)
        return;
    pushUndoCommand(new undo_cmds::ChangeTableItemTextCommand(undo_cmds::forCommand(*element()), row, column, text));
}

// Pastes a block with its top left corner at the first selected cell. The checks all come before
// the first command, so a refused paste leaves the table and the undo stack untouched. Only then
// is the table grown to hold the block and the cells filled.
void ElementTableItem::paste(int rows, int columns, const QList<ElementTableItemData>& items)
{
    QList<QTableWidgetItem*> selected = m_tableWidget->selectedItems();
    if (rows * columns != items.size() || selected.isEmpty())
        return;
    const int columnCount = m_tableWidget->columnCount();
    const int rowCount = m_tableWidget->rowCount();
    // The first cell in reading order, whatever the order of the selection. In a table of 5
    // columns, row 1 column 3 counts as 8 and row 2 column 0 as 10, so the former wins.
    const QTableWidgetItem* first = *std::min_element(
        selected.begin(), selected.end(), [columnCount](const QTableWidgetItem* a, const QTableWidgetItem* b) {
            return a->row() * columnCount + a->column() < b->row() * columnCount + b->column();
        });
    const int top = first->row();
    const int left = first->column();
    const int endRow = top + rows;
    const int endColumn = left + columns;
    // A growth past the limit would be cut again at the next rebuild, and undo would then leave the table short.
    if (endRow > kMaxSections || endColumn > kMaxSections)
        return;
    // A merged cell under the block refuses the whole paste. Only the part inside the present
    // table is examined, as the rows and columns beyond it do not exist yet.
    for (int r = top; r < std::min(rowCount, endRow); ++r)
        for (int c = left; c < std::min(columnCount, endColumn); ++c)
            if (m_tableWidget->rowSpan(r, c) > 1 || m_tableWidget->columnSpan(r, c) > 1)
                return;
    {
        // The flag holds only while the table grows and is put back before the command that fills
        // the cells is pushed.
        QScopedValueRollback<bool> defer(m_deferRebuild, true);
        // Both counts were taken before the growth, so the loops add just what is missing: 4
        // columns and a block ending at 6 give two insertions, each a command of its own.
        for (int c = columnCount; c < endColumn; ++c)
            pushUndoCommand(new undo_cmds::TableInsertColumnsCommand(undo_cmds::forCommand(*element()), -1, 1));
        for (int r = rowCount; r < endRow; ++r)
            pushUndoCommand(new undo_cmds::TableInsertRowsCommand(undo_cmds::forCommand(*element()), -1, 1));
    }
    const QRect target(QPoint(left, top), QPoint(endColumn - 1, endRow - 1));
    pushUndoCommand(
        new undo_cmds::TablePasteCellsCommand(undo_cmds::forCommand(*element()), target, endRow, endColumn, items));
}

// The clicked section decides the menu: a selection that does not reach into it is replaced by a
// single cell, and the entries are then made from what is selected.
void ElementTableItem::showHeaderMenu(Qt::Orientation orientation, const QPoint& pos)
{
    const bool columns = orientation == Qt::Horizontal;
    QHeaderView* header = columns ? static_cast<QHeaderView*>(m_horizontalHeader) : m_verticalHeader;
    const int h = header->logicalIndexAt(columns ? pos.x() : pos.y());
    if (h < 0)
        return;
    QItemSelectionModel* selection = m_tableWidget->selectionModel();
    const QModelIndexList indexes = selection->selectedIndexes();
    bool several = false;
    bool clickedSelected = false;
    // The flag several means that the selection touches more than one section along this header.
    // Cells in rows 0 and 3 of column 1 set it for the vertical header but not for the horizontal
    // one.
    if (indexes.size() >= 2) {
        const int firstSection = columns ? indexes.first().column() : indexes.first().row();
        for (const QModelIndex& index : indexes) {
            const int section = columns ? index.column() : index.row();
            several = several || section != firstSection;
            clickedSelected = clickedSelected || section == h;
        }
    }
    if (!clickedSelected || indexes.size() < 2) {
        const QModelIndex only = columns ? m_tableWidget->model()->index(0, header->visualIndex(h))
                                         : m_tableWidget->model()->index(header->visualIndex(h), 0);
        selection->select(only, QItemSelectionModel::ClearAndSelect);
        if (indexes.size() < 2)
            several = false;
    }
    // Read after the selection may have been replaced above, so the range and the test for a
    // rectangle fit what the entries will act on.
    const QList<QTableWidgetItem*> selected = m_tableWidget->selectedItems();
    const QRect range = m_tableWidget->itemsRangeRect(selected);
    const bool fullRect = !selected.isEmpty() && m_tableWidget->isRectRange(selected, range.size());
    // The sections that an entry works on, taken when it is chosen.
    const auto listed = [this, columns, several, h](bool distinct) {
        QList<int> sections;
        if (!several)
            return QList<int>{h};
        for (const QModelIndex& index : m_tableWidget->selectionModel()->selectedIndexes()) {
            const int section = columns ? index.column() : index.row();
            if (!distinct || !sections.contains(section))
                sections.append(section);
        }
        return sections;
    };
    // Within the limit, an insertion at the back leaves room for at least one more section.
    constexpr int kLastInsertable = kMaxSections - 2;

    QMenu* menu = newMenu();
    addEntry(
        *menu, "Cut", QKeySequence::Cut, [this] { cutContent(); }, fullRect);
    addEntry(
        *menu, "Copy", QKeySequence::Copy, [this] { copyData(); }, fullRect);
    addEntry(
        *menu, "Paste", QKeySequence::Paste, [this] { pasteData(); }, fullRect);
    addEntry(*menu, "Clear", QKeySequence::Delete, [this, columns, listed] {
        if (columns)
            clearColumns(listed(false));
        else
            clearRows(listed(false));
    });
    menu->addSeparator();
    if (columns) {
        addEntry(
            *menu, "Insert column at the front", {},
            [this, range] { insertSections(true, range.left(), range.width()); }, fullRect);
        // The enabling condition tests the position alone. insertSections still refuses when
        // adding as many columns as the range is wide would pass the limit.
        addEntry(
            *menu, "Insert column at the back", {},
            [this, range] { insertSections(true, range.right() + 1, range.width()); },
            range.right() < kLastInsertable && fullRect);
    } else {
        addEntry(
            *menu, "Insert row at the front", {}, [this, range] { insertSections(false, range.top(), range.height()); },
            h > 0 && fullRect);
        addEntry(
            *menu, "Insert row at the back", {},
            [this, range] { insertSections(false, range.bottom() + 1, range.height()); },
            range.bottom() < kLastInsertable && fullRect);
    }
    menu->addSeparator();
    addEntry(*menu, columns ? "Fit columns to content" : "Fit rows to content", {}, [this, columns, listed] {
        if (columns)
            fitColumnsToContent(listed(false));
        else
            fitRowsToContent(listed(false));
    });
    menu->addSeparator();
    addEntry(*menu, columns ? "Delete columns" : "Delete rows", {}, [this, columns, listed] {
        if (columns)
            pushUndoCommand(new undo_cmds::TableRemoveColumnsCommand(undo_cmds::forCommand(*element()), listed(true)));
        else
            pushUndoCommand(new undo_cmds::TableRemoveRowsCommand(undo_cmds::forCommand(*element()), listed(true)));
    });
    menu->exec(QCursor::pos());
}
