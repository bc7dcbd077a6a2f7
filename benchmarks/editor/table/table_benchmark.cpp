// The table's two costs that grow with its size: the repaint after one typed cell, and a paste that grows the table.

#include "benchmarks/support/bench.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/table/element_table_item.h"
#include "editor/table/element_table_widget.h"
#include "editor/table/table_cell_actions.h"
#include "editor/undo/elements/change_table_item_text_command.h"
#include "editor/undo/table/element_table_item_data.h"
#include "model/elements/element_table.h"
#include "tests/editor/table/table_on_page.h"
#include "tests/support/qt/application.h"
#include "tests/support/temporary_home.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QUndoStack>

#include <memory>

namespace {

// Measures a table element on a page at two sizes, for typing and for pasting, and reports the
// ratio of the times. Typing pushes an undo command for one cell and paints only that cell into an
// image. Pasting puts the same block either where the table must grow or where it already fits.
// Each call builds its own table before the clock starts, so no run sees what another one changed.
constexpr int kSmall = 10;
constexpr int kLarge = 99;
constexpr int kTypings = 20;
// Pasting 20 cells a side from the last index, 79, reaches index 98. The table therefore grows to
// 99, the same as kLarge, and both pastes end at one size.
constexpr int kGrownFrom = 80;
constexpr int kBlock = 20;
constexpr int kSectionSize = 30;

/// A table of that many rows and columns of equal sections, in edit mode on a page.
struct TableOfSize : table_test::TableOnPage
{
    explicit TableOfSize(int size)
    {
        resize(size, size, kSectionSize);
        makeItem();
    }
};

/// Types into the middle cell and repaints what the view would expose: that cell.
double typingSeconds(int size)
{
    TableOfSize table(size);
    const int middle = size / 2;
    // The widget gives the cell's rectangle from its own corner; adding the item's top left turns
    // it into item coordinates, which paint works in.
    const QRectF cell =
        QRectF(table.item->tableWidget()->visualItemRect(table.item->tableWidget()->item(middle, middle)))
            .translated(table.item->rect().topLeft());
    // The cast drops the fraction, so one more pixel keeps the right and bottom edges inside the
    // image.
    QImage canvas(int(table.item->rect().right()) + 1, int(table.item->rect().bottom()) + 1,
                  QImage::Format_ARGB32_Premultiplied);
    QStyleOptionGraphicsItem option;
    option.exposedRect = cell;
    return bench::wallSeconds([&] {
        for (int typed = 0; typed < kTypings; ++typed) {
            // The number changes the text each time, so every command is a real edit.
            table.stack.push(new undo_cmds::ChangeTableItemTextCommand(*table.element, middle, middle,
                                                                       QStringLiteral("typed %1").arg(typed)));
            QPainter painter(&canvas);
            // The clip matches exposedRect, as when a view repaints just that part.
            painter.setClipRect(cell);
            table.item->paint(&painter, &option, nullptr);
        }
    });
}

QList<ElementTableItemData> block()
{
    QList<ElementTableItemData> records;
    for (int k = 0; k < kBlock * kBlock; ++k) {
        ElementTableItemData record;
        record.text = QString::number(k);
        record.backgroundColor = QStringLiteral("#ffffffff");
        record.foregroundColor = QStringLiteral("#ff000000");
        record.borderColor = QStringLiteral("#ff000000");
        record.borderThickness = 1;
        record.borderMask = 15;
        records.append(record);
    }
    return records;
}

/// Pastes the block at the table's last cell, or at its first.
double pasteSeconds(int size, bool atLastCell)
{
    TableOfSize table(size);
    ElementTableWidget& widget = *table.item->tableWidget();
    const int at = atLastCell ? size - 1 : 0;
    // The paste is given no position; the selected cell tells it where to begin.
    widget.item(at, at)->setSelected(true);
    const QList<ElementTableItemData> records = block();
    return bench::wallSeconds([&] { table.item->cellActions().paste(kBlock, kBlock, records); });
}

} // namespace

int main(int argc, char** argv)
{
    const test_support::TemporaryHome home;
    const auto application = test_support::makeApplication(argc, argv);

    bench::Report report;
    // The large table has 9801 cells against 100, so a repaint that visited every cell would come
    // out near 98, far over the limit of 3.
    report.add("table-repaint",
               bench::medianRatio([] { return typingSeconds(kLarge); }, [] { return typingSeconds(kSmall); }), 3.0);
    // Growing by 19 rows and columns may take up to three times as long as filling cells that
    // exist.
    report.add(
        "table-grow-paste",
        bench::medianRatio([] { return pasteSeconds(kGrownFrom, true); }, [] { return pasteSeconds(kLarge, false); }),
        3.0);
    return report.exitCode();
}
