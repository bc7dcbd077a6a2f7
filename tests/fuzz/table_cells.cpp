// The table's cell clipboard, as a paste into a table reads the bytes that another program may have put there. A
// rectangle of cells that reads writes a record that reads as the same rectangle and writes the same bytes again.

#include "editor/undo/table/element_table_item_data.h"
#include "tests/fuzz/support/application.h"
#include "tests/fuzz/support/check.h"
#include "tests/fuzz/support/target.h"

#include <QByteArray>
#include <QGuiApplication>

#include <optional>

namespace {} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Cells carry fonts, which need the application's font database.
    ensureApplication<QGuiApplication>("fuzz-table_cells");
    const std::optional<TableCellClipboard> cells =
        TableCellClipboard::fromByteArray(QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    if (!cells)
        return 0;
    FUZZ_CHECK(cells->rows >= 1 && cells->rows <= TableCellClipboard::kMaxExtent && cells->columns >= 1
                   && cells->columns <= TableCellClipboard::kMaxExtent,
               "a pasted rectangle lies beyond the extents");
    FUZZ_CHECK(cells->items.size() == cells->rows * cells->columns, "a pasted rectangle lacks cells");

    const QByteArray written = cells->toByteArray();
    const std::optional<TableCellClipboard> reread = TableCellClipboard::fromByteArray(written);
    FUZZ_CHECK(reread.has_value(), "cells that the table wrote are refused");
    FUZZ_CHECK(reread->toByteArray() == written, "cells read back write other bytes");
    return 0;
}
