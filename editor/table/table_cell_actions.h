#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

class ElementTableItem;
class ElementTableWidget;
class PageGraphicsView;
class QKeyEvent;
class QMenu;
class QTableWidgetItem;
struct ElementTableItemData;

/// What the author does with the cells of a table item on the canvas: the selection that style changes reach and the
/// panels show, the table's, the cells' and the header bands' menus, and the edits that they and the keys offer on the
/// selected cells, rows and columns, each one undo step. It belongs to its item and lives as long as it.
class TableCellActions
{
public:
    TableCellActions(ElementTableItem& item, ElementTableWidget& widget);

    /// The cells that a style change reaches (TableElement::styleTargets).
    QList<QTableWidgetItem*> selectedItems() const;
    /// Makes the widget's selected cells the recorded ones; returns them in row order. `selected` says that the
    /// author selected them, which makes their styles the table's.
    QList<QTableWidgetItem*> recordSelection(bool selected);
    /// Draws the recorded cells as the model has them, after an undo or redo gave back a selection.
    void writeSelectionRoles();
    /// Draws the cells that a style change reached as the model now has them.
    void refreshStyleTargets();

    /// Handles a key on the cells while none is edited: Delete and Backspace empty the selected ones (with none
    /// selected the key is ignored, and goes on to the canvas), and the clipboard's keys. False for any other key.
    bool handleKey(QKeyEvent& event);
    /// Empties the selected cells, or every cell when none is selected, as one step; nothing when all are empty.
    void clearContent();
    /// Copies a rectangular selection and empties its texts as one step; with no selection, empties every cell.
    void cutContent();
    void pasteText(int row, int column, const QString& text);
    /// Pastes a block of cells at the first selected cell, appending the columns and rows that it lacks first; a
    /// block that would grow the table past kMaxSections, or that touches a combined area, pastes nothing.
    void paste(int rows, int columns, const QList<ElementTableItemData>& items);
    /// Whether a growing paste is appending sections, whose rebuilds the paste that follows makes once for all.
    bool defersRebuild() const { return m_deferRebuild; }
    /// Inserts sections as one step; false, and nothing, when they would pass kMaxSections.
    bool insertSections(bool columns, int index, int count);
    void clearRows(const QList<int>& rows);
    void clearColumns(const QList<int>& columns);
    void setEqualRowHeight();
    void setEqualColumnWidth();

    void showTableMenu(const QPoint& pos);
    /// `pos` in the widget's viewport.
    void showContentMenu(const QPoint& pos);
    /// `pos` in the header band.
    void showHorizontalHeaderMenu(const QPoint& pos) { showHeaderMenu(Qt::Horizontal, pos); }
    void showVerticalHeaderMenu(const QPoint& pos) { showHeaderMenu(Qt::Vertical, pos); }

private:
    void showHeaderMenu(Qt::Orientation orientation, const QPoint& pos);
    void setEqualSections(bool columns);
    PageGraphicsView* pageView() const;
    QMenu* newMenu() const;
    static QList<int> allSections(int count);
    /// The selected cells' own rows and columns, x columns and y rows.
    QRect ownRange() const;
    QList<int> selectedSections(bool columns) const;

    ElementTableItem& m_item;
    ElementTableWidget& m_widget;
    bool m_deferRebuild = false;
};
