#pragma once

#include <QStyledItemDelegate>

class QTableWidget;
class QTableWidgetItem;

/// The delegate of the table's cell widget: a plain-text editor that looks like the cell and sits 5 pixels inside
/// it, and the neighbour queries of the border drawing. It paints nothing; the widget draws the cells. Return and
/// Enter store the text and close the editor, Tab and Shift+Tab store it and ask for the next or the previous cell's
/// editor, Escape closes it without storing.
class TableItemDelegate : public QStyledItemDelegate
{
public:
    explicit TableItemDelegate(QWidget* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    /// The cell directly left of the position, also inside a combined area.
    static QTableWidgetItem* leftNeighbor(const QTableWidget& table, const QTableWidgetItem& cell);
    static QTableWidgetItem* topNeighbor(const QTableWidget& table, const QTableWidgetItem& cell);
    /// The cell right of the cell's span.
    static QTableWidgetItem* rightNeighbor(const QTableWidget& table, const QTableWidgetItem& cell);
    static QTableWidgetItem* bottomNeighbor(const QTableWidget& table, const QTableWidgetItem& cell);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
};

/// Whether `a` lies below `b` in z-order.
bool itemLessThan(const QTableWidgetItem* a, const QTableWidgetItem* b);
