/*
 * Drives the table widget directly, without scene or undo stack, and checks what its calls return,
 * emit and paint. The fixture sets up table and widget in the same shape; a test then selects
 * cells by point, calls a key, copy or paste method and compares the new selection, the clipboard
 * or the signals. The clipboard belongs to the whole application, so the copy test clears it first
 * and its later steps build on what earlier ones left there. The last test paints the widget into
 * an image at several scales and searches the pixels.
 */
#include "editor/table/element_table_widget.h"

#include "editor/undo/table/table_cell_roles.h"
#include "model/elements/element_table.h"
#include "model/properties/property_table.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace {

/// A widget of 3 × 3 cells over a model table of that shape, every cell holding "row.column".
struct TableWidget : testing::Test
{
    // The shape is set on the table and on the widget separately. The widget owns the items once
    // they are set.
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
    // Points are x column, y row. Clearing first makes the selection exactly the given cells.
    void select(const QList<QPoint>& cells)
    {
        widget.clearSelection();
        for (const QPoint& cell : cells)
            widget.item(cell.y(), cell.x())->setSelected(true);
    }
    // Sorted by row, then column, because selectedItems() promises no order.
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

    // Declared before the widget, which is constructed with it and so is also destroyed first.
    ztc::ElementTable table;
    ElementTableWidget widget;
};

} // namespace

TEST_F(TableWidget, ArrowsMoveOneCellOrAWholeRowOrColumn)
{
    select({{1, 1}});
    EXPECT_TRUE(widget.leftSelection());
    EXPECT_EQ(selected(), QList<QPoint>{QPoint(0, 1)});
    // Column 0 is the edge: the call returns false and the selection stays, so the next move down
    // starts from column 0.
    EXPECT_FALSE(widget.leftSelection());
    EXPECT_TRUE(widget.downSelection());
    EXPECT_EQ(selected(), QList<QPoint>{QPoint(0, 2)});
    EXPECT_FALSE(widget.downSelection());

    // All of column 0 cannot go further left, while all of column 2 moves to column 1 as a block.
    select({{0, 0}, {0, 1}, {0, 2}});
    EXPECT_FALSE(widget.leftSelection());
    select({{2, 0}, {2, 1}, {2, 2}});
    EXPECT_TRUE(widget.leftSelection());
    EXPECT_EQ(selected(), (QList<QPoint>{{1, 0}, {1, 1}, {1, 2}}));

    // Two diagonal cells are neither one cell nor a full row or column, so nothing moves and the
    // key is not taken.
    select({{0, 0}, {1, 1}});
    EXPECT_FALSE(widget.rightSelection());
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    EXPECT_FALSE(widget.isAcceptable(right));
}

TEST_F(TableWidget, CopiesOnlyARectangleAndPastesWhatTheClipboardHolds)
{
    QGuiApplication::clipboard()->clear();
    // Three cells in an L shape: copy() still returns true, but puts no cells on the clipboard.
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
    // Items run row by row: index 1 of this 2 × 2 block is its first row, second column, which is
    // cell 1.2.
    EXPECT_EQ(copied->items[1].text, QStringLiteral("1.2"));
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasText());

    QSignalSpy cells(&widget, &ElementTableWidget::pasteRequested);
    QSignalSpy texts(&widget, &ElementTableWidget::pasteTextRequested);
    select({{0, 0}});
    EXPECT_TRUE(widget.paste());
    ASSERT_EQ(cells.count(), 1);
    EXPECT_EQ(cells.at(0).at(0).toInt(), 2);

    // The right format with unreadable content: paste() returns true yet emits nothing, so the
    // count stays 1. The clipboard takes ownership of the object.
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
    // The target is the first of selectedItems(), in whatever order Qt lists them.
    EXPECT_EQ(texts.at(0).at(0).toInt(), widget.selectedItems().first()->row());

    widget.clearSelection();
    EXPECT_FALSE(widget.paste());
    EXPECT_FALSE(widget.copy());
}

TEST_F(TableWidget, RangeOfNoCellsIsEmpty)
{
    // With no cells the corners keep the starting values of a minimum and maximum search, so left
    // exceeds right and the rectangle is invalid.
    const QRect range = widget.itemsRangeRect({});
    EXPECT_EQ(range.topLeft(), QPoint(2147483647, 2147483647));
    EXPECT_EQ(range.bottomRight(), QPoint(-1, -1));
}

TEST_F(TableWidget, OpaqueCellsHideWhatLiesUnderThemAtEveryScale)
{
    // White cells over black, with the grid of a new table and without: between two cells no black may show, also
    // where their common edge falls between device pixels, as it does at most zooms of the canvas. The table item
    // turns the grid off, as here, so that each cell's rectangle reaches its neighbour's.
    widget.setShowGrid(false);
    for (int r = 0; r < 3; ++r) {
        widget.verticalHeader()->resizeSection(r, 50);
        widget.horizontalHeader()->resizeSection(r, 140);
        for (int c = 0; c < 3; ++c) {
            QTableWidgetItem& cell = *widget.item(r, c);
            cell.setBackground(Qt::white);
            cell.setData(BorderColorRole, QStringLiteral("#cccccc"));
            cell.setData(BorderThicknessRole, 1);
            cell.setData(BorderMaskRole, 15);
        }
    }
    widget.setShowSelection(false);
    const QSizeF size(3 * 140, 3 * 50);
    for (const int lineType : {-1, 0}) {
        // At 0.58 the first column ends at 10.3 + 140 × 0.58 = 91.5, in the middle of a device
        // pixel.
        for (const double scale : {0.58, 1.01, 0.75, 1.0, 1.37}) {
            SCOPED_TRACE(testing::Message() << "line type " << lineType << ", scale " << scale);
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 3; ++c)
                    widget.item(r, c)->setData(BorderLineTypeRole, lineType);
            }
            const QPointF offset(10.3, 10.6);
            QImage image(QSize(int(std::ceil(size.width() * scale)) + 30, int(std::ceil(size.height() * scale)) + 30),
                         QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::black);
            {
                QPainter painter(&image);
                // Translating before scaling keeps the offset in device pixels at every scale.
                painter.translate(offset);
                painter.scale(scale, scale);
                widget.draw(&painter);
            }
            // The pixels wholly inside the table: the grid is #cccccc, so nothing darker belongs there.
            int darkest = 255;
            // Pixels that the outer edge covers only partly are left out: at 0.58 the rows run
            // from 11 to 96, since 10.6 + 87 is 97.6.
            for (int y = int(std::ceil(offset.y())); y < std::floor(offset.y() + size.height() * scale); ++y) {
                for (int x = int(std::ceil(offset.x())); x < std::floor(offset.x() + size.width() * scale); ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    darkest = std::min({darkest, qRed(pixel), qGreen(pixel), qBlue(pixel)});
                }
            }
            // White blended with #cccccc never falls below 0xcc; black showing through would.
            EXPECT_GE(darkest, 0xcc);
        }
    }
}
