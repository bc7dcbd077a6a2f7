/*
 * Resizes, inserts and removes rows or columns of tables as undoable steps. One flag picks the
 * direction, and insertion and removal go through a small adapter that lets the same code serve
 * both. Old sizes, and for removal the cells and spans, are recorded at construction; insertion
 * records what its first redo produced. The order of indexes matters throughout: removal runs from
 * the last line to the first, and its undo inserts from the first to the last. After a change the
 * table is announced through notify(), and undo ends by restoring the modified flags.
 */
#include "editor/undo/table/table_section_commands.h"

#include "editor/document/elements/element.h"
#include "editor/document/elements/table_element.h"
#include "editor/document/pages/page.h"
#include "editor/undo/step_names.h"
#include "model/elements/element_table.h"

#include <algorithm>

namespace undo_cmds {

namespace {

/// Rows, or columns, of a table seen as lines across which the cells lie.
class Lines
{
public:
    // Keeps a reference to the table, so an object of this class must not outlive it; the commands
    // make one per table and pass.
    Lines(ztc::ElementTable& table, bool columns)
        : m_table(table)
        , m_columns(columns)
    {}

    int count() const { return m_columns ? m_table.GetColumnCount() : m_table.GetRowCount(); }
    int across() const { return m_columns ? m_table.GetRowCount() : m_table.GetColumnCount(); }
    // Swaps the arguments for columns: cell(2, 5) is row 5, column 2 when lines are columns, and
    // row 2, column 5 when they are rows.
    ztc::TableItem* cell(int line, int position) const
    {
        return m_columns ? m_table.GetItem(position, line) : m_table.GetItem(line, position);
    }
    // Const although the table changes, because only the reference is a member; this lets the
    // commands hold their adapters as const.
    void insert(int line) const { m_columns ? m_table.InsertColumn(line) : m_table.InsertRow(line); }
    void remove(int line) const { m_columns ? m_table.RemoveColumn(line) : m_table.RemoveRow(line); }
    int size(int line) const
    {
        return m_columns ? m_table.GetHorizontalSectionSize(line) : m_table.GetVerticalSectionSize(line);
    }
    void setSize(int line, int size) const
    {
        m_columns ? m_table.SetHorizontalSectionSize(line, size) : m_table.SetVerticalSectionSize(line, size);
    }

private:
    ztc::ElementTable& m_table;
    bool m_columns;
};

} // namespace

// Resizing sections

TableResizeSectionsCommand::TableResizeSectionsCommand(Element& element, bool horizontal,
                                                       const QList<Section>& sections, bool adjustElementSize,
                                                       QUndoCommand* parent)
    : TableUndoCommand(element, parent)
    , m_horizontal(horizontal)
    , m_adjustElementSize(adjustElementSize)
{
    setText(stepName(horizontal ? "Resize Columns" : "Resize Rows"));
    addEntry(element, sections);
}

TableResizeSectionsCommand::TableResizeSectionsCommand(const Page& page,
                                                       const QHash<Element*, QList<Section>>& sections, bool horizontal,
                                                       bool adjustElementSize, QUndoCommand* parent)
    : TableUndoCommand(page, sections.keys(), parent)
    , m_horizontal(horizontal)
    , m_adjustElementSize(adjustElementSize)
{
    setText(stepName(horizontal ? "Resize Columns" : "Resize Rows"));
    for (auto entry = sections.constBegin(); entry != sections.constEnd(); ++entry) {
        // The hash may hold a null key, which has no element to record.
        if (entry.key())
            addEntry(*entry.key(), entry.value());
    }
}

// Works on a copy of the sections and replaces their oldSize with the table's present size, so the
// caller need not fill it in. The element's width or height is recorded with them, as the base for
// both directions. An element without a table gets no entry.
void TableResizeSectionsCommand::addEntry(const Element& element, const QList<Section>& sections)
{
    const ztc::ElementTable* table = tableOf(element);
    if (!table)
        return;
    TableEntry entry{m_horizontal ? element.width() : element.height(), element.id(), sections};
    for (Section& section : entry.sections) {
        section.oldSize = m_horizontal ? table->GetHorizontalSectionSize(section.index)
                                       : table->GetVerticalSectionSize(section.index);
    }
    m_entries.append(entry);
}

void TableResizeSectionsCommand::setElementSize(Element& element, int size) const
{
    if (m_horizontal)
        element.setWidth(size);
    else
        element.setHeight(size);
}

// Elements are looked up by id on every pass, and an entry whose element or table is no longer
// there is skipped. Without a page no step runs.
void TableResizeSectionsCommand::forEachTable(
    const std::function<void(const TableEntry&, Element&, ztc::ElementTable&)>& step) const
{
    Page* target = page();
    if (!target)
        return;
    for (const TableEntry& entry : qAsConst(m_entries)) {
        Element* element = target->elementById(entry.elementId);
        if (ztc::ElementTable* table = element ? tableOf(*element) : nullptr)
            step(entry, *element, *table);
    }
}

void TableResizeSectionsCommand::setSection(ztc::ElementTable& table, int index, int size) const
{
    if (m_horizontal)
        table.SetHorizontalSectionSize(index, size);
    else
        table.SetVerticalSectionSize(index, size);
}

void TableResizeSectionsCommand::redo()
{
    forEachTable([this](const TableEntry& entry, Element& element, ztc::ElementTable& table) {
        int growth = 0;
        for (const Section& section : entry.sections) {
            setSection(table, section.index, section.size);
            // Growth is measured from the recorded sizes, not from what the table holds now.
            // Columns going from 40 to 60 and from 50 to 45 give 20 - 5 = 15, so an element 200
            // wide becomes 215.
            growth += section.size - section.oldSize;
        }
        notify(element, element_change::TableSectionSizes);
        if (m_adjustElementSize)
            setElementSize(element, entry.elementSize + growth);
        element.setModified(true);
    });
}

void TableResizeSectionsCommand::undo()
{
    // forEachTable() would cope without a page, but the flags below must not be restored when
    // nothing was undone.
    if (!page())
        return;
    forEachTable([this](const TableEntry& entry, Element& element, ztc::ElementTable& table) {
        for (const Section& section : entry.sections)
            setSection(table, section.index, section.oldSize);
        // The recorded size is written back directly instead of subtracting the growth, so any
        // limit applied by redo leaves no remainder.
        if (m_adjustElementSize)
            setElementSize(element, entry.elementSize);
        notify(element, element_change::TableSectionSizes);
    });
    restoreModifiedFlags();
}

// Inserting rows and columns

TableInsertSectionsCommand::TableInsertSectionsCommand(bool columns, Element& element, int index, int count,
                                                       QUndoCommand* parent)
    : TableUndoCommand(element, parent)
    , m_columns(columns)
    , m_index(index)
    , m_count(std::max(count, 0))
{
    setText(stepName(columns ? "Insert Columns" : "Insert Rows"));
}

void TableInsertSectionsCommand::redo()
{
    for (Element* element : tables()) {
        const Lines lines(*tableOf(*element), m_columns);
        // An index outside the table means appending: in a table of four rows, both -1 and 9 give
        // position 4. The position is kept for undo(), which cannot derive it once the table has
        // grown.
        m_insertedAt = m_index >= 0 && m_index < lines.count() ? m_index : lines.count();
        const auto insert = [&] {
            for (int k = 0; k < m_count; ++k)
                lines.insert(m_insertedAt);
        };
        // The first redo's cells take the styles that the panels show; later ones are given those cells again.
        auto* shown = dynamic_cast<TableElement*>(element);
        // Empty sizes mark the first redo, so this test has to come before the sizes are recorded
        // below. An element that is not a TableElement has no shown styles and gets a plain
        // insertion.
        if (shown && m_sizes.isEmpty())
            shown->makeCellsWith(shown->shownText(), shown->shownBorder(), insert);
        else
            insert();
        // New sections take the table's default size, which the page's XML does not keep: a table read back from it
        // has another, so later redos give the sections the sizes and the cells of the first.
        if (m_sizes.isEmpty()) {
            for (int k = 0; k < m_count; ++k) {
                m_sizes.append(lines.size(m_insertedAt + k));
                std::vector<ztc::TableItem>& cells = m_cells.emplace_back();
                for (int p = 0; p < lines.across(); ++p) {
                    const ztc::TableItem* cell = lines.cell(m_insertedAt + k, p);
                    // A default cell stands in for a missing one, so that the index in the list
                    // remains the position across the line.
                    cells.push_back(cell ? *cell : ztc::TableItem());
                }
            }
        } else {
            // Restores by value what the first redo recorded. Both loops stop at the shorter of
            // the table and the record, so a table of another extent is filled only as far as both
            // reach.
            for (int k = 0; k < m_count && k < m_sizes.size(); ++k) {
                lines.setSize(m_insertedAt + k, m_sizes.at(k));
                const std::vector<ztc::TableItem>& cells = m_cells.at(k);
                for (int p = 0; p < lines.across() && p < static_cast<int>(cells.size()); ++p) {
                    if (ztc::TableItem* cell = lines.cell(m_insertedAt + k, p))
                        *cell = cells[p];
                }
            }
        }
        notify(*element, element_change::TableStructure);
        element->setModified(true);
    }
}

void TableInsertSectionsCommand::undo()
{
    // redo() sets a position of 0 or more, so a negative one means that no lines were inserted.
    if (m_insertedAt < 0)
        return;
    const QList<Element*> targets = tables();
    for (Element* element : targets) {
        const Lines lines(*tableOf(*element), m_columns);
        // The following lines move up after each removal, so removing the same position m_count
        // times takes out exactly the inserted run.
        for (int k = 0; k < m_count; ++k)
            lines.remove(m_insertedAt);
        notify(*element, element_change::TableStructure);
    }
    if (!targets.isEmpty())
        restoreModifiedFlags();
}

// Removing rows and columns

TableRemoveSectionsCommand::TableRemoveSectionsCommand(bool columns, Element& element, const QList<int>& indexes,
                                                       QUndoCommand* parent)
    : TableUndoCommand(element, parent)
    , m_columns(columns)
{
    setText(stepName(columns ? "Delete Columns" : "Delete Rows"));
    ztc::ElementTable* table = tableOf(element);
    // The index list stays empty without a table, and both redo() and undo() return at once on an
    // empty list.
    if (!table)
        return;
    const Lines lines(*table, columns);
    for (int index : indexes) {
        if (index >= 0 && index < lines.count())
            m_indexes.append(index);
    }
    // Sorting and dropping duplicates is what the index order in redo() and undo() rests on. In a
    // table of five rows, 3, 1, 3 and 9 become 1 and 3.
    std::sort(m_indexes.begin(), m_indexes.end());
    m_indexes.erase(std::unique(m_indexes.begin(), m_indexes.end()), m_indexes.end());

    // Sizes and cells are stored in step with m_indexes, so one `k` addresses all three lists.
    for (int line : qAsConst(m_indexes)) {
        m_sizes.append(lines.size(line));
        std::vector<ztc::TableItem> cells;
        for (int position = 0; position < lines.across(); ++position)
            cells.push_back(*lines.cell(line, position));
        m_cells.append(std::move(cells));
    }
    // Spans are recorded twice, by positions in the full table: m_spans holds only the areas that
    // redo() may have to shorten, m_allSpans every cell for undo().
    for (int row = 0; row < table->GetRowCount(); ++row) {
        std::vector<std::pair<int, int>> spans;
        for (int column = 0; column < table->GetColumnCount(); ++column) {
            const ztc::TableItem& cell = *table->GetItem(row, column);
            spans.emplace_back(cell.GetRowSpan(), cell.GetColumnSpan());
            if (cell.GetRowSpan() > 1 || cell.GetColumnSpan() > 1)
                m_spans.append({row, column, cell.GetRowSpan(), cell.GetColumnSpan()});
        }
        m_allSpans.push_back(std::move(spans));
    }
}

void TableRemoveSectionsCommand::redo()
{
    if (m_indexes.isEmpty())
        return;
    for (Element* element : tables()) {
        ztc::ElementTable& table = *tableOf(*element);
        const Lines lines(table, m_columns);
        // The spans along the removed direction as the removals shorten them.
        QList<int> spans;
        // Built anew for each table, since the loop below counts these values down while m_spans
        // must keep the original ones.
        for (const SpanRecord& record : qAsConst(m_spans))
            spans.append(m_columns ? record.columnSpan : record.rowSpan);
        // From the last, so that the lower indexes stay valid.
        for (int k = m_indexes.size() - 1; k >= 0; --k) {
            const int removed = m_indexes.at(k);
            lines.remove(removed);
            for (int s = 0; s < m_spans.size(); ++s) {
                const SpanRecord& record = m_spans.at(s);
                const int first = m_columns ? record.column : record.row;
                int& span = spans[s];
                // Only an area that contains the removed line shrinks. With rows 1 to 3 combined
                // and rows 1 and 2 removed, row 2 goes first and leaves a span of 2, then row 1
                // leaves 1. Removing from the end keeps record.row and record.column valid here,
                // as no line before the area has gone yet.
                if (span <= 1 || removed < first || removed >= first + span)
                    continue;
                --span;
                // When the first line went, the cell that moved into its place takes the area over.
                if (m_columns)
                    table.SetSpan(record.row, record.column, record.rowSpan, span);
                else
                    table.SetSpan(record.row, record.column, span, record.columnSpan);
            }
        }
        notify(*element, element_change::TableStructure);
        element->setModified(true);
    }
}

void TableRemoveSectionsCommand::undo()
{
    if (m_indexes.isEmpty())
        return;
    const QList<Element*> targets = tables();
    for (Element* element : targets) {
        ztc::ElementTable& table = *tableOf(*element);
        const Lines lines(table, m_columns);
        // Ascending order puts each line at its original index: with 1 and 3 removed, inserting 1
        // first moves the rest on, so that 3 is again the right place for the second.
        for (int k = 0; k < m_indexes.size(); ++k) {
            const int line = m_indexes.at(k);
            lines.insert(line);
            // An inserted line comes with a size and cells of its own, which the recorded ones
            // replace.
            lines.setSize(line, m_sizes.at(k));
            const std::vector<ztc::TableItem>& cells = m_cells.at(k);
            for (int position = 0; position < lines.across() && position < static_cast<int>(cells.size()); ++position) {
                if (ztc::TableItem* cell = lines.cell(line, position))
                    *cell = cells[position];
            }
        }
        // Every cell gets its spans back, also one that took over an area whose first line had gone.
        for (int row = 0; row < static_cast<int>(m_allSpans.size()); ++row) {
            // Runs only after all lines are back, because the recorded rows and columns are those
            // of the complete table.
            const auto& spans = m_allSpans[row];
            for (int column = 0; column < static_cast<int>(spans.size()); ++column) {
                if (ztc::TableItem* cell = table.GetItem(row, column)) {
                    cell->SetRowSpan(spans[column].first);
                    cell->SetColumnSpan(spans[column].second);
                }
            }
        }
        notify(*element, element_change::TableStructure);
    }
    if (!targets.isEmpty())
        restoreModifiedFlags();
}

} // namespace undo_cmds
