#pragma once

#include "editor/undo/table/element_table_item_data.h"

#include <QTableWidget>
#include <QVector>

namespace ztc {
class ElementTable;
}

/// The cells of a table element. The widget paints nothing through Qt's view machinery: the table's canvas item calls
/// draw() from its own paint and when it takes the table's snapshot. It also answers the span questions of the table
/// editor. Every position holds a QTableWidgetItem; spans are the model's, mirrored by the view's.
class ElementTableWidget : public QTableWidget
{
    Q_OBJECT

public:
    ElementTableWidget(ztc::ElementTable& table, QWidget* parent);

    bool showSelection() const { return m_showSelection; }
    void setShowSelection(bool show) { m_showSelection = show; }

    /// The cell of a combined area that covers the position, or null: every position of an area but its top-left
    /// one is covered.
    QTableWidgetItem* overlayItem(int row, int column) const;
    bool isConvered(int row, int column) const { return overlayItem(row, column) != nullptr; }
    /// The column of the cell in the same row whose column span covers the position, or -1.
    int coveredColumn(int row, int column) const;
    /// The row of the cell in the same column whose row span covers the position, or -1.
    int coveredRow(int row, int column) const;

    /// The bounding rectangle in cells (x column, y row) of the cells and their view spans.
    QRect itemsRangeRect(const QList<QTableWidgetItem*>& items) const;
    /// Whether the cells fill a rectangle of `size` (width columns, height rows) exactly.
    bool isRectRange(const QList<QTableWidgetItem*>& items, const QSize& size) const;

    /// Paints the cells that meet `exposed` (in the widget's cell coordinates; every cell when it is invalid), then
    /// their borders in z-order, then the selection outline.
    void draw(QPainter* painter, const QRectF& exposed = QRectF());
    /// Reads the spans again before the next draw; call after the view's or the model's spans changed.
    void invalidateCoverMap() { m_cover.clear(); }
    void drawItem(QPainter* painter, const QRectF& rect, const QTableWidgetItem& cell);
    void drawBorder(QPainter* painter, const QRectF& rect, const QTableWidgetItem& cell);

    /// Whether the widget handles the key itself while no cell is edited.
    bool isAcceptable(const QKeyEvent& event) const;
    /// Puts a selection that fills a rectangle on the clipboard; false without a selection.
    bool copy();
    /// Asks for a paste of the clipboard's text or cells at the first selected cell; false when there is nothing.
    bool paste();
    bool leftSelection();
    bool rightSelection();
    bool upSelection();
    bool downSelection();
    /// The clipboard record of the cell at a position, with the view's spans there.
    ElementTableItemData itemData(int row, int column) const;

    /// Nothing: the item shows every cell, and the widget never scrolls. Qt would scroll a cell into a viewport that
    /// a row band narrower than its own wish leaves a few pixels short of the cells, and every cell drawn would move.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    /// Stores the text of the open cell editor into its cell, as Return does, and closes the editor.
    void commitEditing();
    /// Stores the text of the open cell editor into its cell and leaves the editor open, as a save does.
    void storeEditing();
    /// Takes the next press, if it comes before the event loop turns, for the second click of the double click that
    /// opened the table, and opens the editor of the cell under it. The canvas took the first click, so the scene
    /// hands the second one on as a mere press.
    void openCellOnNextPress();
    /// The cell whose editor is open, or null.
    QTableWidgetItem* editedItem() const;

signals:
    /// A cell's editor opened or closed (editedItem()).
    void editorChanged();
    void pasteTextRequested(int row, int column, const QString& text);
    void pasteRequested(int rows, int columns, const QList<ElementTableItemData>& items);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    /// For the hints of Tab and Shift+Tab, opens the editor of the next or the previous cell in row order, a combined
    /// area being one cell; at either end of the table, the same cell's again.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    /// Left to the canvas, which scrolls the page: the widget's own scrolling would only move the cells in their frame.
    void wheelEvent(QWheelEvent* event) override;

private:
    /// The anchor (row * columns + column) that covers each position, or -1; rebuilt from the model's spans.
    void updateCoverMap() const;
    int anchorAt(int row, int column) const;
    const QTableWidgetItem* neighbour(const QTableWidgetItem& cell, int side) const;
    /// The first cell after (or before) the position in row order that no combined area covers, or null.
    QTableWidgetItem* nextCell(int row, int column, bool onward) const;
    /// Moves a single selected cell, or a whole selected row or column, by one position.
    bool moveSelection(int rowStep, int columnStep);

    ztc::ElementTable& m_table;
    bool m_showSelection = true;
    mutable QVector<int> m_cover;
    bool m_openOnPress = false;
};
