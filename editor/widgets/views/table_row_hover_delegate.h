#pragma once

#include <QStyledItemDelegate>

class QTableWidget;

/// Paints the whole row under the mouse as hovered, and never a focus frame.
class TableRowHoverDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    /// The table is borrowed and must outlive the delegate's use.
    explicit TableRowHoverDelegate(QTableWidget* table, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QTableWidget* m_table;
};
