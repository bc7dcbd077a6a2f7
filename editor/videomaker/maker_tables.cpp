#include "editor/videomaker/maker_tables.h"

#include "editor/widgets/views/no_focus_item_delegate.h"

#include <QHeaderView>
#include <QTableWidget>

namespace maker_tables {
namespace {

constexpr int kRowHeight = 30;

} // namespace

void setUp(QTableWidget& table, const QStringList& headers, const QList<int>& widths,
           QAbstractItemView::SelectionMode selection)
{
    table.setObjectName(QStringLiteral("table"));
    table.setItemDelegate(new NoFocusItemDelegate(&table));
    table.setColumnCount(headers.size());
    table.setHorizontalHeaderLabels(headers);
    QHeaderView& header = *table.horizontalHeader();
    header.setSectionResizeMode(QHeaderView::Interactive);
    header.setSectionsClickable(false);
    header.setStretchLastSection(true);
    for (int column = 0; column < widths.size(); ++column)
        header.resizeSection(column, widths[column]);
    header.setSectionResizeMode(0, QHeaderView::Fixed);
    // The titles stand over their cells, which are centred.
    header.setDefaultAlignment(Qt::AlignCenter);
    table.setFrameShape(QFrame::NoFrame);
    table.setShowGrid(false);
    table.verticalHeader()->hide();
    table.verticalHeader()->setDefaultSectionSize(kRowHeight);
    table.setEditTriggers(QAbstractItemView::NoEditTriggers);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setSelectionMode(selection);
    table.setSortingEnabled(false);

    // Columns wider than the view scroll only once there are rows to see in them.
    // The table's model outlives the table's own destructor and resets as it goes: by then only a QWidget is
    // left, which the check through QObject sees without touching the table.
    QTableWidget* view = &table;
    QObject* object = &table;
    const auto scrollOnlyWithRows = [view, object] {
        if (!qobject_cast<QTableWidget*>(object))
            return;
        view->setHorizontalScrollBarPolicy(view->rowCount() > 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    };
    QAbstractItemModel* rows = table.model();
    QObject::connect(rows, &QAbstractItemModel::rowsInserted, view, scrollOnlyWithRows);
    QObject::connect(rows, &QAbstractItemModel::rowsRemoved, view, scrollOnlyWithRows);
    QObject::connect(rows, &QAbstractItemModel::modelReset, view, scrollOnlyWithRows);
    scrollOnlyWithRows();
}

QTableWidgetItem* centredItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace maker_tables
