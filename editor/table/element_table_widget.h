#pragma once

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

    /// Paints every cell, then the borders in z-order, then the selection outline.
    void draw(QPainter* painter);
    void drawItem(QPainter* painter, const QRectF& rect, const QTableWidgetItem& cell);
    void drawBorder(QPainter* painter, const QRectF& rect, const QTableWidgetItem& cell);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// The anchor (row * columns + column) that covers each position, or -1; rebuilt from the model's spans.
    void updateCoverMap() const;
    int anchorAt(int row, int column) const;
    const QTableWidgetItem* neighbour(const QTableWidgetItem& cell, int side) const;

    ztc::ElementTable& m_table;
    bool m_showSelection = true;
    mutable QVector<int> m_cover;
};
