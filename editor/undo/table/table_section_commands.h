#pragma once

#include "editor/undo/table/table_undo_command.h"

#include <QHash>
#include <QList>

#include <functional>
#include <utility>
#include <vector>

namespace undo_cmds {

/// New widths of columns or heights of rows, of one table or of several of one page; the elements may grow or
/// shrink with them. Sizes are pixels.
class TableResizeSectionsCommand : public TableUndoCommand
{
public:
    struct Section
    {
        int index = 0; ///< A column for widths, a row for heights.
        int size = 0;
        int oldSize = 0; ///< Filled in at construction.
    };

    /// A non-table gives a command that does nothing.
    TableResizeSectionsCommand(Element& element, bool horizontal, const QList<Section>& sections,
                               bool adjustElementSize, QUndoCommand* parent = nullptr);
    /// Keys that are not tables are left out.
    TableResizeSectionsCommand(const Page& page, const QHash<Element*, QList<Section>>& sections, bool horizontal,
                               bool adjustElementSize, QUndoCommand* parent = nullptr);

    void undo() override;
    void redo() override;

private:
    struct TableEntry
    {
        int elementSize = 0; ///< The width when horizontal, else the height, at construction.
        Id elementId = 0;
        QList<Section> sections;
    };

    void addEntry(const Element& element, const QList<Section>& sections);
    /// Runs the step for each entry whose element is still a table.
    void forEachTable(const std::function<void(const TableEntry&, Element&, ztc::ElementTable&)>& step) const;
    void setSection(ztc::ElementTable& table, int index, int size) const;
    void setElementSize(Element& element, int size) const;

    bool m_horizontal;
    QList<TableEntry> m_entries;
    bool m_adjustElementSize;
};

/// Inserts rows, or columns, before an index; -1 or an index past the end appends. Covered cells stay as they are.
class TableInsertSectionsCommand : public TableUndoCommand
{
public:
    void undo() override;
    void redo() override;

protected:
    TableInsertSectionsCommand(bool columns, Element& element, int index, int count, QUndoCommand* parent);

private:
    bool m_columns;
    int m_index;
    int m_count;
    int m_insertedAt = -1; // Where the first redo put the first one.
    QList<int> m_sizes;    // The sizes that the first redo gave them.
    /// The cells that the first redo made, line by line: new cells take the styles that the panels show then, those
    /// of the selected cells.
    std::vector<std::vector<ztc::TableItem>> m_cells;
};

class TableInsertRowsCommand : public TableInsertSectionsCommand
{
public:
    TableInsertRowsCommand(Element& element, int index, int count, QUndoCommand* parent = nullptr)
        : TableInsertSectionsCommand(false, element, index, count, parent)
    {}
};

class TableInsertColumnsCommand : public TableInsertSectionsCommand
{
public:
    TableInsertColumnsCommand(Element& element, int index, int count, QUndoCommand* parent = nullptr)
        : TableInsertSectionsCommand(true, element, index, count, parent)
    {}
};

/// Removes rows, or columns, with their sizes and cells. A merged cell that a removed row crosses loses that row;
/// when its first row goes, the cell that moves into its place takes the rest over. Undo gives every cell the
/// spans it had, the covered ones too.
class TableRemoveSectionsCommand : public TableUndoCommand
{
public:
    void undo() override;
    void redo() override;

protected:
    /// Indexes in any order; those that are not in the table are left out.
    TableRemoveSectionsCommand(bool columns, Element& element, const QList<int>& indexes, QUndoCommand* parent);

private:
    struct SpanRecord
    {
        int row = 0;
        int column = 0;
        int rowSpan = 1;
        int columnSpan = 1;
    };

    bool m_columns;
    QList<int> m_indexes; // Ascending.
    QList<int> m_sizes;
    QList<std::vector<ztc::TableItem>> m_cells; // Of each removed row or column, across the table.
    QList<SpanRecord> m_spans;                  // Of the merged cells.
    // The spans of every cell, row by row, which undo gives back.
    std::vector<std::vector<std::pair<int, int>>> m_allSpans;
};

class TableRemoveRowsCommand : public TableRemoveSectionsCommand
{
public:
    TableRemoveRowsCommand(Element& element, const QList<int>& rows, QUndoCommand* parent = nullptr)
        : TableRemoveSectionsCommand(false, element, rows, parent)
    {}
};

class TableRemoveColumnsCommand : public TableRemoveSectionsCommand
{
public:
    TableRemoveColumnsCommand(Element& element, const QList<int>& columns, QUndoCommand* parent = nullptr)
        : TableRemoveSectionsCommand(true, element, columns, parent)
    {}
};

} // namespace undo_cmds
