/*
 * Clears cell texts and pastes clipboard records into table cells, with undo for both. Clearing
 * records the texts at construction and shares one write routine between redo and undo. Pasting
 * copies whole cells during redo, just before it overwrites them, and undo puts those copies back
 * by position. Each change is announced through notify(), and redo then marks the element as
 * modified, while undo restores the earlier flags.
 */
#include "editor/undo/table/table_cell_commands.h"

#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/services/util/alignment.h"
#include "editor/undo/step_names.h"
#include "model/elements/element_table.h"

#include <QVector>

#include <algorithm>

namespace undo_cmds {

namespace {

// Selects Qt's horizontal flags: Qt::AlignCenter is 0x84, and 0x84 & 0x0f leaves 0x04, which is
// Qt::AlignHCenter.
constexpr int kHorizontalFlags = 0x0f;
// Above it, Qt::AlignCenter carries the vertical centre too.
constexpr int kBoldAbove = QFont::Medium;

/// The model's vertical alignment of a cell's Qt alignment flags. A horizontally centred cell holds the vertical
/// centre flag even when it is aligned to the top or the bottom, so those two come first.
ztc::TextVAlign verticalAlignment(int alignment)
{
    // Each test passes on a single flag, never the combination. For Qt::AlignTop with
    // Qt::AlignCenter, 0xa4, the top flag matches first.
    for (int flag : {int(Qt::AlignTop), int(Qt::AlignBottom), int(Qt::AlignVCenter)}) {
        if (alignment & flag)
            return util::toTyvVAlignment(flag);
    }
    return util::toTyvVAlignment(0);
}

/// `space` is what the table has from the cell to its far corner; a span reaches no further.
void writeRecord(ztc::TableItem& cell, const ElementTableItemData& record, const QSize& space, int zOrder)
{
    cell.SetText(record.text.toStdString());
    cell.SetFontFamily(record.font.family().toStdString());
    // A QFont without a point size reports -1; the cell then keeps the size it has.
    if (record.font.pointSize() > 0)
        cell.SetFontSize(record.font.pointSize());
    cell.SetFontColor(record.foregroundColor.toStdString());
    cell.SetTextHAlign(util::toTyvHAlignment(record.alignment & kHorizontalFlags));
    cell.SetTextVAlign(verticalAlignment(record.alignment));
    cell.SetBold(record.font.weight() > kBoldAbove);
    cell.SetUnderline(record.font.underline());
    cell.SetItalic(record.font.style() != QFont::StyleNormal);
    cell.SetStrikeOut(record.font.strikeOut());
    cell.SetBorderColor(record.borderColor.toStdString());
    // The number comes from the clipboard, so it is cast only when it lies within the enumeration;
    // otherwise the cell keeps its line type.
    if (record.borderLineType >= int(ztc::LineType::None) && record.borderLineType <= int(ztc::LineType::Dotted))
        cell.SetBorderLineType(static_cast<ztc::LineType>(record.borderLineType));
    cell.SetBorderThickness(record.borderThickness);
    cell.SetSkewType(record.skewType);
    // A span of at least 1 is kept whatever the record says. A row span of 3 pasted at row 4 of a
    // block that ends before row 6 has a space of 2 and becomes 2. std::clamp needs `space` to be
    // at least 1 in both directions.
    cell.SetRowSpan(std::clamp(record.rowSpan, 1, space.height()));
    cell.SetColumnSpan(std::clamp(record.columnSpan, 1, space.width()));
    cell.SetZorder(zOrder);
    cell.SetBackgroundColor(record.backgroundColor.toStdString());
    cell.SetBorderMask(record.borderMask);
}

} // namespace

// Clearing and cutting

TableCellTextsCommand::TableCellTextsCommand(Element& element, const QList<TableCellText>& cells, QUndoCommand* parent)
    : TableUndoCommand(element, parent)
    , m_cells(cells)
{
    setText(stepName("Clear Cells"));
    const ztc::ElementTable* table = tableOf(element);
    // The list is the command's own copy, so the caller's records stay as they were. A position
    // without a cell keeps the text it came with, which write() does not use.
    for (TableCellText& record : m_cells) {
        if (const ztc::TableItem* cell = table ? table->GetItem(record.row, record.column) : nullptr)
            record.text = QString::fromStdString(cell->GetText());
    }
}

// Positions without a cell are left out of the notification too, so listeners hear only of cells
// that were written.
void TableCellTextsCommand::write(const std::function<QString(const TableCellText&)>& text)
{
    for (Element* element : tables()) {
        const ztc::ElementTable& table = *tableOf(*element);
        QList<CellPosition> written;
        for (const TableCellText& record : qAsConst(m_cells)) {
            if (ztc::TableItem* cell = table.GetItem(record.row, record.column)) {
                cell->SetText(text(record).toStdString());
                written.append({record.row, record.column});
            }
        }
        notify(*element, element_change::TableCellTexts, element_util::toJsonArray(written));
    }
}

void TableCellTextsCommand::redo()
{
    // The recorded texts are not touched here, so redo and undo can alternate any number of times.
    write([](const TableCellText&) { return QString(); });
    for (Element* element : tables())
        element->setModified(true);
}

void TableCellTextsCommand::undo()
{
    write([](const TableCellText& record) { return record.text; });
    // With no table found nothing was written, so the flags stay as they are.
    if (!tables().isEmpty())
        restoreModifiedFlags();
}

// Pasting

TablePasteCellsCommand::TablePasteCellsCommand(Element& element, const QRect& range, int rowEnd, int columnEnd,
                                               const QList<ElementTableItemData>& records, QUndoCommand* parent)
    : TableUndoCommand(element, parent)
    , m_range(range)
    , m_records(records)
    , m_rowEnd(rowEnd)
    , m_columnEnd(columnEnd)
{
    setText(stepName("Paste Cells"));
}

// The z-order is set after the styles are copied, so it holds whatever CopyStyleOptions() does to
// it.
void TablePasteCellsCommand::copyStyleOptions(ztc::ElementTable& table, int fromRow, int fromColumn, int toRow,
                                              int toColumn)
{
    const ztc::TableItem* from = table.GetItem(fromRow, fromColumn);
    ztc::TableItem* to = table.GetItem(toRow, toColumn);
    if (!from || !to)
        return;
    to->CopyStyleOptions(*from);
    to->SetZorder(table.GetMaxZorder());
}

void TablePasteCellsCommand::redo()
{
    // Copies from an earlier redo are dropped; otherwise the list would grow with each redo.
    m_cells.clear();
    // An end before the start gives an extent of 0, which keeps the size of `covered` from going
    // negative.
    const int blockRows = std::max(0, m_rowEnd - m_range.top());
    const int blockColumns = std::max(0, m_columnEnd - m_range.left());
    for (Element* element : tables()) {
        ztc::ElementTable& table = *tableOf(*element);
        // Every copied position of a combined area carries the area's spans: only the first that the block meets
        // keeps them, so that no two spans overlap.
        QVector<bool> covered(blockRows * blockColumns, false);
        // Each pasted cell lies above the one before; one walk finds where to start.
        int zOrder = table.GetMaxZorder();
        int k = 0;
        for (int row = m_range.top(); row < m_rowEnd; ++row) {
            // `k` advances with the column even where a cell is missing, so each later record
            // still lands on its own position. The walk writes nothing more once the records run
            // out.
            for (int column = m_range.left(); column < m_columnEnd && k < m_records.size(); ++column, ++k) {
                ztc::TableItem* cell = table.GetItem(row, column);
                if (!cell)
                    continue;
                // Must come before writeRecord(), which changes the cell in place.
                m_cells.append({row, column, *cell});
                const int blockRow = row - m_range.top();
                const int blockColumn = column - m_range.left();
                // A copy, since the spans may be reset below while m_records has to stay intact
                // for later redos.
                ElementTableItemData record = m_records.at(k);
                if (covered.at(blockRow * blockColumns + blockColumn)) {
                    record.rowSpan = 1;
                    record.columnSpan = 1;
                }
                // The space ends at the block or at the table, whichever is nearer, so no pasted
                // area reaches cells that undo has no copy of.
                const QSize space(std::min(table.GetColumnCount(), m_columnEnd) - column,
                                  std::min(table.GetRowCount(), m_rowEnd) - row);
                writeRecord(*cell, record, space, ++zOrder);
                // Marks the rest of the area just written. A 2 × 2 area at the block's corner
                // marks three positions, and their records are then written with spans of 1 × 1.
                for (int r = blockRow; r < blockRow + cell->GetRowSpan() && r < blockRows; ++r)
                    for (int c = blockColumn; c < blockColumn + cell->GetColumnSpan() && c < blockColumns; ++c)
                        if (r != blockRow || c != blockColumn)
                            covered[r * blockColumns + c] = true;
            }
        }
        notify(*element, element_change::Refresh);
        element->setModified(true);
    }
}

void TablePasteCellsCommand::undo()
{
    const QList<Element*> targets = tables();
    for (Element* element : targets) {
        ztc::ElementTable& table = *tableOf(*element);
        // The whole cell is assigned, so text, styles, spans and z-order return together.
        for (const TableCellCopy& copy : qAsConst(m_cells)) {
            if (ztc::TableItem* cell = table.GetItem(copy.row, copy.column))
                *cell = copy.cell;
        }
        notify(*element, element_change::Refresh);
    }
    if (!targets.isEmpty())
        restoreModifiedFlags();
}

} // namespace undo_cmds
