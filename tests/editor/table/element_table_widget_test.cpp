#include "editor/table/element_table_widget.h"

#include "model/elements/element_table.h"
#include "model/properties/property_table.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

/// A widget of 3 × 3 cells over a model table of that shape, every cell holding "row.column".
struct TableWidget : testing::Test
{
    TableWidget()
        : widget(table, nullptr)
    {
        table.SetRowCount(3);
        table.SetColumnCount(3);
        widget.setRowCount(3);
        widget.setColumnCount(3);
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c)
                widget.setItem(r, c, new QTableWidgetItem(QStringLiteral("%1.%2").arg(r).arg(c)));
        }
    }
    void select(const QList<QPoint>& cells)
    {
        widget.clearSelection();
        for (const QPoint& cell : cells)
            widget.item(cell.y(), cell.x())->setSelected(true);
    }
    QList<QPoint> selected() const
    {
        QList<QPoint> cells;
        for (const QTableWidgetItem* cell : widget.selectedItems())
            cells.append(QPoint(cell->column(), cell->row()));
        std::sort(cells.begin(), cells.end(), [](const QPoint& a, const QPoint& b) {
            return std::make_pair(a.y(), a.x()) < std::make_pair(b.y(), b.x());
        });
        return cells;
    }

    ztc::ElementTable table;
    ElementTableWidget widget;
};

} // namespace

TEST_F(TableWidget, ArrowsMoveOneCellOrAWholeRowOrColumn)
{
    select({{1, 1}});
    EXPECT_TRUE(widget.leftSelection());
    EXPECT_EQ(selected(), QList<QPoint>{QPoint(0, 1)});
    EXPECT_FALSE(widget.leftSelection());
    EXPECT_TRUE(widget.downSelection());
    EXPECT_EQ(selected(), QList<QPoint>{QPoint(0, 2)});
    EXPECT_FALSE(widget.downSelection());

    select({{0, 0}, {0, 1}, {0, 2}});
    EXPECT_FALSE(widget.leftSelection());
    select({{2, 0}, {2, 1}, {2, 2}});
    EXPECT_TRUE(widget.leftSelection());
    EXPECT_EQ(selected(), (QList<QPoint>{{1, 0}, {1, 1}, {1, 2}}));

    select({{0, 0}, {1, 1}});
    EXPECT_FALSE(widget.rightSelection());
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    EXPECT_FALSE(widget.isAcceptable(right));
}

TEST_F(TableWidget, CopiesOnlyARectangleAndPastesWhatTheClipboardHolds)
{
    QGuiApplication::clipboard()->clear();
    select({{0, 0}, {1, 0}, {0, 1}});
    EXPECT_TRUE(widget.copy());
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasFormat(TableCellClipboard::kType));

    select({{1, 1}, {2, 1}, {1, 2}, {2, 2}});
    EXPECT_TRUE(widget.copy());
    const auto copied =
        TableCellClipboard::fromByteArray(QGuiApplication::clipboard()->mimeData()->data(TableCellClipboard::kType));
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->rows, 2);
    EXPECT_EQ(copied->columns, 2);
    ASSERT_EQ(copied->items.size(), 4);
    EXPECT_EQ(copied->items[1].text, QStringLiteral("1.2"));
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasText());

    QSignalSpy cells(&widget, &ElementTableWidget::pasteRequested);
    QSignalSpy texts(&widget, &ElementTableWidget::pasteTextRequested);
    select({{0, 0}});
    EXPECT_TRUE(widget.paste());
    ASSERT_EQ(cells.count(), 1);
    EXPECT_EQ(cells.at(0).at(0).toInt(), 2);

    auto* foreign = new QMimeData;
    foreign->setData(TableCellClipboard::kType, QByteArray("not cells"));
    QGuiApplication::clipboard()->setMimeData(foreign);
    EXPECT_TRUE(widget.paste());
    EXPECT_EQ(cells.count(), 1);

    QGuiApplication::clipboard()->setText(QStringLiteral("a\\tb"));
    select({{2, 2}, {1, 1}});
    EXPECT_TRUE(widget.paste());
    ASSERT_EQ(texts.count(), 1);
    EXPECT_EQ(texts.at(0).at(2).toString(), QStringLiteral("a\\tb"));
    EXPECT_EQ(texts.at(0).at(0).toInt(), widget.selectedItems().first()->row());

    widget.clearSelection();
    EXPECT_FALSE(widget.paste());
    EXPECT_FALSE(widget.copy());
}

TEST_F(TableWidget, RangeOfNoCellsIsEmpty)
{
    const QRect range = widget.itemsRangeRect({});
    EXPECT_EQ(range.topLeft(), QPoint(2147483647, 2147483647));
    EXPECT_EQ(range.bottomRight(), QPoint(-1, -1));
}
