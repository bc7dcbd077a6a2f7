// The table item's menus: the table's, the cells' and the header bands'.

#include "editor/table/table_cell_actions.h"

#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/elements/element.h"
#include "editor/table/element_table_item.h"
#include "editor/table/element_table_widget.h"
#include "editor/undo/for_command.h"
#include "editor/undo/table/table_section_commands.h"
#include "editor/undo/table/table_span_commands.h"
#include "model/elements/element_table.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGraphicsScene>
#include <QHeaderView>
#include <QMenu>

#include <functional>

namespace {

// Looks the text up in the context "ElementTableItem", which the translation files must use for
// these entries; a text that has no translation there comes back as it is.
QString trTable(const char* text)
{
    return QCoreApplication::translate("ElementTableItem", text);
}

// The menu owns the entry and is the connection's context, so the closure goes away with the menu.
// What a closure captures by value therefore stays usable for as long as the entry can be chosen.
QAction* addEntry(QMenu& menu, const char* text, const QKeySequence& shortcut, std::function<void()> action,
                  bool enabled = true)
{
    QAction* entry = menu.addAction(trTable(text));
    entry->setShortcut(shortcut);
    // Some platforms leave shortcuts out of context menus unless the action asks for them.
    entry->setShortcutVisibleInContextMenu(!shortcut.isEmpty());
    entry->setEnabled(enabled);
    QObject::connect(entry, &QAction::triggered, &menu, std::move(action));
    return entry;
}

} // namespace

// Takes the first view of the item's scene. Null when the item is in no scene, the scene has no
// view, or that view is of another class, so callers have to test the result.
PageGraphicsView* TableCellActions::pageView() const
{
    return m_item.scene() ? qobject_cast<PageGraphicsView*>(m_item.scene()->views().value(0)) : nullptr;
}

// The menu deletes itself once it is closed: callers run it and neither delete it nor touch it
// afterwards. Without a scene or a view it has no parent, and closing is then the only thing that
// frees it.
QMenu* TableCellActions::newMenu() const
{
    QWidget* parent = m_item.scene() ? m_item.scene()->views().value(0) : nullptr;
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("table_menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    return menu;
}

// Cut, copy, paste and delete go to the page view here, unlike the cells' menu, which calls
// cutContent(), copyData() and pasteData(). The position goes unused, as the menu opens at the
// cursor.
void TableCellActions::showTableMenu(const QPoint&)
{
    QMenu* menu = newMenu();
    // Turns an action on the page view into an entry's closure. The view is looked up when the
    // entry is chosen, not when the menu is built, and without one the entry does nothing.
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
    addEntry(*menu, "Fit rows to content", {}, [this] { m_item.fitRowsToContent(allSections(m_widget.rowCount())); });
    addEntry(*menu, "Fit columns to content", {},
             [this] { m_item.fitColumnsToContent(allSections(m_widget.columnCount())); });
    menu->addSeparator();
    addEntry(*menu, "MoveUp", {}, onView([](PageGraphicsView& view) { view.zMove(0); }));
    addEntry(*menu, "MoveDown", {}, onView([](PageGraphicsView& view) { view.zMove(1); }));
    addEntry(*menu, "MoveTop", {}, onView([](PageGraphicsView& view) { view.zMove(2); }));
    addEntry(*menu, "MoveBottom", {}, onView([](PageGraphicsView& view) { view.zMove(3); }));
    menu->addSeparator();
    // Read once, so that the label and the state asked for agree: a locked table offers "UnLock",
    // which passes false.
    const bool locked = m_item.element()->isLocked();
    addEntry(*menu, locked ? "UnLock" : "Lock", {},
             onView([locked](PageGraphicsView& view) { view.setElementsLockState(!locked); }));
    menu->exec(QCursor::pos());
}

// Settles the selection first, then builds the entries from it. Most entries read the selection
// again when they are chosen; splitting and combining keep the cell or the range found here.
void TableCellActions::showContentMenu(const QPoint& pos)
{
    QTableWidgetItem* clicked = m_widget.itemAt(pos);
    // A point that holds no item drops the selection and opens no menu.
    if (!clicked) {
        m_widget.clearSelection();
        return;
    }
    QList<QTableWidgetItem*> selected = m_widget.selectedItems();
    if (!selected.contains(clicked)) {
        // A click beside the selection works on that cell alone, and offers no combining or splitting.
        m_widget.clearSelection();
        clicked->setSelected(true);
        selected.clear();
    }
    // Only "Combine cells" uses this range, and it needs more than one selected cell, so the
    // emptied list of a click beside the selection never gets that far.
    const QRect range = m_widget.itemsRangeRect(selected);

    QMenu* menu = newMenu();
    addEntry(*menu, "Cut", QKeySequence::Cut, [this] { cutContent(); });
    addEntry(*menu, "Copy", QKeySequence::Copy, [this] { m_item.copyData(); });
    addEntry(*menu, "Paste", QKeySequence::Paste, [this] { m_item.pasteData(); });
    addEntry(*menu, "Clear", QKeySequence::Delete, [this] { clearContent(); });
    menu->addSeparator();
    // Copied into the insert entries and asked when one is chosen, because ownRange() needs at
    // least one selected cell to describe.
    const auto hasSelection = [this] { return !m_widget.selectedItems().isEmpty(); };
    addEntry(*menu, "Insert row at the front", {}, [=] {
        if (hasSelection())
            insertSections(false, ownRange().top(), 1);
    });
    // QRect's bottom() is the last row inside the range, hence the + 1: with rows 2 to 4 selected
    // the new row goes in at index 5, and the front entry uses index 2. One row is inserted
    // however many are selected.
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
        m_item.pushUndoCommand(
            new undo_cmds::TableRemoveRowsCommand(undo_cmds::forCommand(*m_item.element()), selectedSections(false)));
    });
    addEntry(*menu, "Delete columns", {}, [this] {
        m_item.pushUndoCommand(
            new undo_cmds::TableRemoveColumnsCommand(undo_cmds::forCommand(*m_item.element()), selectedSections(true)));
    });
    // Row and column are kept by value rather than the item's pointer, so the entry does not
    // depend on that item. It is offered only for a cell that spans more than itself, and sets the
    // span back to 1 by 1.
    if (selected.size() == 1) {
        const int row = selected.first()->row();
        const int column = selected.first()->column();
        if (m_widget.rowSpan(row, column) > 1 || m_widget.columnSpan(row, column) > 1) {
            menu->addSeparator();
            addEntry(*menu, "Cancel combined cells", {}, [this, row, column] {
                m_item.pushUndoCommand(
                    new undo_cmds::TableSetSpanCommand(undo_cmds::forCommand(*m_item.element()), row, column, 1, 1));
            });
        }
    } else if (selected.size() > 1 && range.width() * range.height() >= 2
               && m_widget.isRectRange(selected, range.size())) {
        // Reached only with two or more selected cells that pass isRectRange() for their range; a
        // selection with gaps gets no entry.
        menu->addSeparator();
        addEntry(*menu, "Combine cells", {}, [this, range] {
            m_item.pushUndoCommand(
                new undo_cmds::TableCombineCellsCommand(undo_cmds::forCommand(*m_item.element()), range));
        });
    }
    menu->exec(QCursor::pos());
}

// Serves both bands: `columns` chooses the header, the coordinate and the commands. The selection
// is brought in line with the clicked section before range and fullRect are measured, as these
// decide what the entries do and which are enabled.
void TableCellActions::showHeaderMenu(Qt::Orientation orientation, const QPoint& pos)
{
    const bool columns = orientation == Qt::Horizontal;
    QHeaderView* header = columns ? m_widget.horizontalHeader() : m_widget.verticalHeader();
    // Negative beyond the last section, where no menu opens.
    const int h = header->logicalIndexAt(columns ? pos.x() : pos.y());
    if (h < 0)
        return;
    QItemSelectionModel* selection = m_widget.selectionModel();
    // A copy from before the click changes anything; the size tests further down still mean this
    // old selection.
    const QModelIndexList indexes = selection->selectedIndexes();
    // `several` tells whether the selected cells lie in more than one section, `clickedSelected`
    // whether one lies in the clicked section. Cells (0,1) and (3,1), as row and column, are one
    // section for the column band and two for the row band.
    bool several = false;
    bool clickedSelected = false;
    if (indexes.size() >= 2) {
        const int firstSection = columns ? indexes.first().column() : indexes.first().row();
        for (const QModelIndex& index : indexes) {
            const int section = columns ? index.column() : index.row();
            several = several || section != firstSection;
            clickedSelected = clickedSelected || section == h;
        }
    }
    // A click outside the selection, or with fewer than two cells selected, leaves the clicked
    // section's first cell as the whole selection.
    if (!clickedSelected || indexes.size() < 2) {
        const QModelIndex only = columns ? m_widget.model()->index(0, header->visualIndex(h))
                                         : m_widget.model()->index(header->visualIndex(h), 0);
        selection->select(only, QItemSelectionModel::ClearAndSelect);
        if (indexes.size() < 2)
            several = false;
    }
    // Read again, since the selection may just have been replaced.
    const QList<QTableWidgetItem*> selected = m_widget.selectedItems();
    const QRect range = m_widget.itemsRangeRect(selected);
    const bool fullRect = !selected.isEmpty() && m_widget.isRectRange(selected, range.size());
    // The sections that an entry works on, taken when it is chosen.
    const auto listed = [this, columns, several, h](bool distinct) {
        QList<int> sections;
        if (!several)
            return QList<int>{h};
        // There is one index per selected cell, so a section comes up once for each of its cells:
        // column 1 with two cells and column 2 with one give 1 twice and 2 once. With `distinct`
        // each is listed once.
        for (const QModelIndex& index : m_widget.selectionModel()->selectedIndexes()) {
            const int section = columns ? index.column() : index.row();
            if (!distinct || !sections.contains(section))
                sections.append(section);
        }
        return sections;
    };
    // Within the limit, an insertion at the back leaves room for at least one more section.
    constexpr int kLastInsertable = ElementTableItem::kMaxSections - 2;

    QMenu* menu = newMenu();
    addEntry(
        *menu, "Cut", QKeySequence::Cut, [this] { cutContent(); }, fullRect);
    addEntry(
        *menu, "Copy", QKeySequence::Copy, [this] { m_item.copyData(); }, fullRect);
    addEntry(
        *menu, "Paste", QKeySequence::Paste, [this] { m_item.pasteData(); }, fullRect);
    addEntry(*menu, "Clear", QKeySequence::Delete, [this, columns, listed] {
        if (columns)
            clearColumns(listed(false));
        else
            clearRows(listed(false));
    });
    menu->addSeparator();
    if (columns) {
        // As many columns go in as the selection is wide: columns 1 to 3 insert three at index 1,
        // or at index 4 from the back entry.
        addEntry(
            *menu, "Insert column at the front", {},
            [this, range] { insertSections(true, range.left(), range.width()); }, fullRect);
        addEntry(
            *menu, "Insert column at the back", {},
            [this, range] { insertSections(true, range.right() + 1, range.width()); },
            range.right() < kLastInsertable && fullRect);
    } else {
        addEntry(
            *menu, "Insert row at the front", {}, [this, range] { insertSections(false, range.top(), range.height()); },
            h > 0 && fullRect);
        // The enabling test looks only at the last selected row, not at how many rows go in;
        // insertSections() itself refuses a count that would pass kMaxSections.
        addEntry(
            *menu, "Insert row at the back", {},
            [this, range] { insertSections(false, range.bottom() + 1, range.height()); },
            range.bottom() < kLastInsertable && fullRect);
    }
    menu->addSeparator();
    addEntry(*menu, columns ? "Fit columns to content" : "Fit rows to content", {}, [this, columns, listed] {
        if (columns)
            m_item.fitColumnsToContent(listed(false));
        else
            m_item.fitRowsToContent(listed(false));
    });
    menu->addSeparator();
    // Removal gets each section once, while clearing and fitting take the list with its repeats.
    addEntry(*menu, columns ? "Delete columns" : "Delete rows", {}, [this, columns, listed] {
        if (columns)
            m_item.pushUndoCommand(
                new undo_cmds::TableRemoveColumnsCommand(undo_cmds::forCommand(*m_item.element()), listed(true)));
        else
            m_item.pushUndoCommand(
                new undo_cmds::TableRemoveRowsCommand(undo_cmds::forCommand(*m_item.element()), listed(true)));
    });
    // `pos` only served to find the section; the menu opens at the cursor.
    menu->exec(QCursor::pos());
}
