// What the table item does with the author's cells: modes and the lock, the selection that the panels show, typed
// texts, keys and moving the table by its corner button.

#include "editor/table/element_table_item.h"

#include "editor/document/elements/element.h"
#include "editor/document/elements/table_element.h"
#include "editor/document/pages/page.h"
#include "editor/services/style/style_resources.h"
#include "editor/table/cell_typing_undo.h"
#include "editor/table/element_table_header_view.h"
#include "editor/table/element_table_widget.h"
#include "editor/table/table_cell_actions.h"
#include "editor/undo/elements/change_elements_properties_command.h"
#include "editor/undo/elements/change_table_item_text_command.h"
#include "editor/undo/for_command.h"
#include "editor/undo/table/table_cell_commands.h"
#include "editor/undo/table/table_cell_roles.h"
#include "editor/undo/table/table_section_commands.h"
#include "model/elements/element_table.h"
#include "model/properties/property_border_table.h"
#include "model/properties/property_table.h"
#include "model/properties/property_text.h"

#include <QGraphicsProxyWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>

#include <algorithm>

namespace {

// Flags of each cell in an unlocked table; a locked table gives its cells none, so they can be
// neither selected nor opened.
constexpr Qt::ItemFlags kCellFlags = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;

// The values match the int modes that onCurrentModeChanged receives and currentMode() returns, so
// their numbers must not shift.
enum Mode { NotSelected = 0, Selected = 1, Editing = 2 };

} // namespace

// May run again whatever the lock was before: it drops the old connections first and then builds
// the state from the element's lock alone.
void ElementTableItem::onEditableChanged()
{
    // Without this, a second call on an unlocked table would connect each lambda twice, and one
    // signal would be handled two times.
    for (const QMetaObject::Connection& connection : qAsConst(m_editConnections))
        QObject::disconnect(connection);
    m_editConnections.clear();
    const bool locked = element()->isLocked();
    if (locked) {
        m_tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_tableWidget->setContextMenuPolicy(Qt::NoContextMenu);
    } else {
        m_tableWidget->setEditTriggers(QAbstractItemView::DoubleClicked);
        m_tableWidget->setContextMenuPolicy(Qt::CustomContextMenu);
        ElementTableWidget* widget = m_tableWidget;
        // The widget is the context object of each connection, also of those from the headers, so
        // Qt drops them all when the widget is destroyed.
        m_editConnections
            << QObject::connect(widget, &QTableWidget::itemChanged, widget,
                                [this](QTableWidgetItem* cell) { onItemChanged(cell); })
            << QObject::connect(widget, &QTableWidget::itemSelectionChanged, widget,
                                [this] { onItemSelectionChanged(); })
            << QObject::connect(widget, &QWidget::customContextMenuRequested, widget,
                                [this](const QPoint& pos) { m_cells->showContentMenu(pos); })
            << QObject::connect(
                   widget, &ElementTableWidget::pasteTextRequested, widget,
                   [this](int row, int column, const QString& text) { m_cells->pasteText(row, column, text); })
            << QObject::connect(widget, &ElementTableWidget::pasteRequested, widget,
                                [this](int rows, int columns, const QList<ElementTableItemData>& items) {
                                    m_cells->paste(rows, columns, items);
                                })
            << QObject::connect(m_horizontalHeader, &QWidget::customContextMenuRequested, widget,
                                [this](const QPoint& pos) { m_cells->showHorizontalHeaderMenu(pos); })
            << QObject::connect(m_verticalHeader, &QWidget::customContextMenuRequested, widget,
                                [this](const QPoint& pos) { m_cells->showVerticalHeaderMenu(pos); })
            << QObject::connect(m_horizontalHeader, &QHeaderView::sectionResized, widget,
                                [this] { onSectionResized(Qt::Horizontal); })
            << QObject::connect(m_verticalHeader, &QHeaderView::sectionResized, widget,
                                [this] { onSectionResized(Qt::Vertical); })
            << QObject::connect(m_horizontalHeader, &ElementTableHeaderView::sectionSizeChanged, widget,
                                [this](int index, int size) { onSectionSizeChanged(Qt::Horizontal, index, size); })
            << QObject::connect(m_verticalHeader, &ElementTableHeaderView::sectionSizeChanged, widget,
                                [this](int index, int size) { onSectionSizeChanged(Qt::Vertical, index, size); });
    }
    // Changing flags makes the widget emit itemChanged, and on an unlocked table the connections
    // above are already live. onItemChanged ignores that signal for cells other than
    // m_editingItem. Positions without an item are skipped.
    for (int r = 0; r < m_tableWidget->rowCount(); ++r) {
        for (int c = 0; c < m_tableWidget->columnCount(); ++c) {
            if (QTableWidgetItem* cell = m_tableWidget->item(r, c))
                cell->setFlags(locked ? Qt::ItemFlags() : kCellFlags);
        }
    }
    if (locked)
        m_tableWidget->clearSelection();
}

// The order matters: the commit comes first, because typed text reaches the model through
// onItemChanged, which accepts it just for m_editingItem, and the branches below set that to null.
void ElementTableItem::onCurrentModeChanged(int previous, int current)
{
    // Leaving the cells, by a click on the page or on another element, keeps what was typed into the open one.
    if (current != Editing)
        m_tableWidget->commitEditing();
    ElementItem::onCurrentModeChanged(previous, current);
    // Qt must hear of a geometry change before it happens, so this precedes showing or hiding the
    // header bands and placing the proxy anew.
    prepareGeometryChange();
    const bool shown = isHeaderVisible();
    m_horizontalHeader->setVisible(shown);
    m_verticalHeader->setVisible(shown);
    placeProxy();
    if (current == Editing) {
        // The NotSelected branch takes the edit triggers away, so they are given back here. A
        // locked table keeps the NoEditTriggers that onEditableChanged set.
        if (!element()->isLocked()) {
            m_tableWidget->setEditTriggers(QAbstractItemView::DoubleClicked);
            m_tableWidget->openCellOnNextPress();
        }
        // Removes the move cursor that the NotSelected branch put on the widget and the arrow that
        // a finished corner drag left on the proxy.
        m_tableWidget->unsetCursor();
        m_proxy->unsetCursor();
    } else if (current == NotSelected) {
        // Must run before clearSelection, after which selectedItems() would be empty and no editor
        // would be closed.
        for (QTableWidgetItem* cell : m_tableWidget->selectedItems())
            m_tableWidget->closePersistentEditor(cell);
        // Emptied directly rather than through the widget's signal, since onItemSelectionChanged
        // is not connected while the table is locked.
        tableElementToEdit().selectCells({});
        m_tableWidget->clearSelection();
        m_tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_tableWidget->setCursor(style_resources::cursors::moveCursor());
        m_editingItem = nullptr;
    } else {
        m_editingItem = nullptr;
        tableElementToEdit().selectCells({});
        m_tableWidget->clearSelection();
        m_tableWidget->unsetCursor();
        m_proxy->unsetCursor();
    }
    update();
}

// The point does not matter: in edit mode the whole item takes the mouse, and in the other modes
// none of it does.
bool ElementTableItem::isInteractiveArea(const QPointF&)
{
    return currentMode() == Editing;
}

QCursor ElementTableItem::interactiveCursor(const QPointF&)
{
    return currentMode() == Editing ? m_proxy->cursor() : QCursor(Qt::ArrowCursor);
}

bool ElementTableItem::hasCustomContextMenu() const
{
    return !element()->isLocked();
}

// While a cell is open every key is accepted, without asking the widget, so that typing goes to
// the cell.
bool ElementTableItem::isAcceptable(const QKeyEvent& event) const
{
    return m_editingItem || m_tableWidget->isAcceptable(event);
}

InPlaceUndo* ElementTableItem::inPlaceUndo() const
{
    return m_cellTyping;
}

void ElementTableItem::onItemSelectionChanged()
{
    const QList<QTableWidgetItem*> selected = m_cells->recordSelection(true);
    // A cell counts as being edited just as long as it belongs to the selection; with nothing
    // being edited this changes nothing.
    if (!selected.contains(m_editingItem))
        m_editingItem = nullptr;
    // The panels show the selected cells, or with none those of the whole table, which a change then reaches.
    QScopedValueRollback<bool> guard(m_announcing, true);
    // m_announcing is true during this call. The guard then restores the former value instead of
    // setting false, so a nested announcement does not end an outer one early.
    tableElementToEdit().announceCellStyles(this);
}

// Qt emits itemChanged for any change of a cell, also for ones made by code. Comparing with
// m_editingItem lets through what the author typed, and a text equal to the model's makes no undo
// step.
void ElementTableItem::onItemChanged(QTableWidgetItem* cell)
{
    if (!cell || cell != m_editingItem)
        return;
    // Cleared before the command is pushed, so that a further itemChanged for this cell, should
    // the command cause one, stops at the check above.
    m_editingItem = nullptr;
    const ztc::TableItem* source = modelCell(*cell);
    if (!source || QString::fromStdString(source->GetText()) == cell->text())
        return;
    pushUndoCommand(new undo_cmds::ChangeTableItemTextCommand(undo_cmds::forCommand(*element()), cell->row(),
                                                              cell->column(), cell->text()));
}

void ElementTableItem::keyPressEvent(QKeyEvent* event)
{
    // With a cell open, handleKey is not even called, so keys meant for the text cannot act on the
    // selected cells.
    if (m_editingItem || !m_cells->handleKey(*event))
        ElementItem::keyPressEvent(event);
}

// Watches the corner button without consuming its events: after the drag handling each one still
// goes to the base class, whose answer is returned.
bool ElementTableItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_cornerButton) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_cornerDragging = true;
            // Global coordinates, because the button moves along with the table and positions
            // relative to it would shift during the drag.
            m_lastDragPos = static_cast<QMouseEvent*>(event)->globalPos();
            m_proxy->setCursor(style_resources::cursors::moveCursor());
            break;
        case QEvent::MouseMove:
            if (m_cornerDragging)
                dragByCorner(static_cast<QMouseEvent*>(event)->globalPos());
            break;
        case QEvent::MouseButtonRelease:
            if (m_cornerDragging)
                endCornerDrag();
            break;
        default:
            break;
        }
    }
    return ElementItem::eventFilter(watched, event);
}

// Call it before the geometry changes, as the command records the state it finds;
// finishLayoutCommand later adds the new one. Callers must cope with null, which also comes back
// when the element has no layout property.
std::unique_ptr<undo_cmds::ChangeElementsPropertiesCommand> ElementTableItem::newLayoutCommand() const
{
    ztc::Property* layout = element()->model()->GetPropertyByType(ztc::PropertyType::Layout);
    const Page* page = element()->page();
    if (!layout || !page)
        return nullptr;
    return std::make_unique<undo_cmds::ChangeElementsPropertiesCommand>(
        *page, QList<Element*>{undo_cmds::forCommand(element())}, QList<ztc::Property*>{layout},
        ztc::PropertyType::Layout);
}

void ElementTableItem::finishLayoutCommand(undo_cmds::ChangeElementsPropertiesCommand& command, int kind) const
{
    command.setChange({element()->model()->GetPropertyByType(ztc::PropertyType::Layout)}, kind);
}

void ElementTableItem::dragByCorner(const QPoint& globalPos)
{
    // Created at the first move rather than at the press, so a mere click leaves no undo step.
    // When it stays null the table still moves, but nothing is recorded.
    if (!m_moveCommand)
        m_moveCommand = newLayoutCommand();
    // Converts screen pixels to scene units: at scale 2, a pointer that went 30 pixels right moves
    // the table by 15. A scale of 0.01 or less counts as 1, which avoids dividing by zero.
    const double scale = sceneScale() > 0.01 ? sceneScale() : 1.0;
    const QPointF step(qRound((globalPos.x() - m_lastDragPos.x()) / scale),
                       qRound((globalPos.y() - m_lastDragPos.y()) / scale));
    move(pos() + step);
    m_lastDragPos = globalPos;
}

void ElementTableItem::endCornerDrag()
{
    m_cornerDragging = false;
    m_proxy->setCursor(Qt::ArrowCursor);
    if (!m_moveCommand)
        return;
    // The new position has to be in the command before it is pushed. release() then gives up
    // ownership and leaves m_moveCommand null, so the next drag starts a command of its own.
    finishLayoutCommand(*m_moveCommand, element_change::Pos);
    pushUndoCommand(m_moveCommand.release());
}
