#include "editor/widgets/views/table_row_hover_delegate.h"

#include <QTableWidget>

TableRowHoverDelegate::TableRowHoverDelegate(QTableWidget* table, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_table(table)
{}

void TableRowHoverDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionViewItem unfocused(option);
        unfocused.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, unfocused, index);
        return;
    }
    const QTableWidgetItem* hovered = m_table->item(index.row(), index.column());
    if (!(option.state & QStyle::State_MouseOver) || !hovered) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // Each cell of the row is painted hovered, so the row reads as one line under the mouse.
    const int row = hovered->row();
    for (int column = 0; column < m_table->columnCount(); ++column) {
        QTableWidgetItem* cell = m_table->item(row, column);
        if (!cell)
            continue;
        QStyleOptionViewItem cellOption(option);
        cellOption.index = m_table->model()->index(row, column);
        // The height is the caller's, which may keep a band of the row for something else.
        const QRect cellRect = m_table->visualItemRect(cell);
        cellOption.rect = QRect(cellRect.left(), option.rect.top(), cellRect.width(), option.rect.height());
        QStyledItemDelegate::paint(painter, cellOption, cellOption.index);
    }
}
