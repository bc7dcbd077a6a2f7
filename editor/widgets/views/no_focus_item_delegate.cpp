#include "editor/widgets/views/no_focus_item_delegate.h"

NoFocusItemDelegate::NoFocusItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{}

void NoFocusItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!option.state.testFlag(QStyle::State_HasFocus)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem plain(option);
    plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);
}
