/*
 * Stores the grid of a table: the section sizes of both headers, then the rows with their cells.
 * The cells' text and border styles go through the "style" child of the table element, which both
 * directions look up and without which they skip the cells. Reading takes the headers first, then
 * sizes the grid, then fills it, because the size check counts header sections and a cell must
 * exist before it can be read.
 */
#include "parser/elements/table_xml.h"

#include "parser/attribute_table.h"
#include "parser/property_xml.h"

#include <algorithm>

namespace ztcparser {

using namespace ztc;

namespace {

// The most rows or columns that the editor shows.
constexpr int kMaxUnbackedCount = 99;

constexpr AttributeTable kCellText{Attr("content", &TableItem::GetText, &TableItem::SetText)};

constexpr AttributeTable kCell{
    Attr("rowSpan", &TableItem::GetRowSpan, &TableItem::SetRowSpan),
    Attr("columnSpan", &TableItem::GetColumnSpan, &TableItem::SetColumnSpan),
    Attr("skewType", &TableItem::GetSkewType, &TableItem::SetSkewType),
    Attr("zorder", &TableItem::GetZorder, &TableItem::SetZorder),
    Attr("borderMask", &TableItem::GetBorderMask, &TableItem::SetBorderMask, TableItem::kAllBorders),
};

void WriteHeader(const TableHeader& header, TiXmlElement& table, const char* tag)
{
    TiXmlElement& sections = XmlUtility::AddChild(XmlUtility::AddChild(table, tag), "sections");
    for (const int size : header.GetSections())
        XmlUtility::SetAttrInt(XmlUtility::AddChild(sections, "section"), "section", size);
}

void ReadHeader(const TiXmlElement& table, const char* tag, TableHeader& header)
{
    // A missing header or "sections" tag gives a null list and so adds no sections.
    const TiXmlElement* xml = table.FirstChildElement(tag);
    for (const TiXmlElement& section : Children(xml ? xml->FirstChildElement("sections") : nullptr))
        header.AddSection(XmlUtility::GetAttrInt(section, "section"));
}

Children RowsOf(const TiXmlElement& table)
{
    return Children(table.FirstChildElement("rows"));
}

Children CellsOf(const TiXmlElement& row)
{
    return Children(row.FirstChildElement("columns"));
}

// Tells whether the first `rowCount` rows exist and have at least `columnCount` cells each. For 2
// rows by 3 columns, rows of 3 and 4 cells pass, while rows of 3 and 2 cells, or a single row,
// fail. Further rows are not looked at.
bool HoldsAllCells(const TiXmlElement& table, int rowCount, int columnCount)
{
    int missingRows = rowCount;
    for (const TiXmlElement& row : RowsOf(table)) {
        if (missingRows == 0)
            break;
        int missingCells = columnCount;
        for ([[maybe_unused]] const TiXmlElement& cell : CellsOf(row))
            --missingCells;
        if (missingCells > 0)
            return false;
        --missingRows;
    }
    return missingRows == 0;
}

/// Counts are taken at their word only as far as the text backs them, so that two numbers cannot exhaust memory.
void Resize(const TiXmlElement& xml, ElementTable& table)
{
    // The counts come from the table's property, which must have been read by now. Negative ones
    // become 0.
    int rowCount = std::max(table.GetPropertyTable()->row, 0);
    int columnCount = std::max(table.GetPropertyTable()->column, 0);
    if (table.GetVerticalHeader().GetSectionCount() < rowCount
        || table.GetHorizontalHeader().GetSectionCount() < columnCount || !HoldsAllCells(xml, rowCount, columnCount)) {
        // One unbacked count limits both. A table that claims 1,000,000 rows and 2 columns but
        // holds 3 rows gets 99 rows and 2 columns; one of 120 rows whose headers and cells are all
        // there keeps its 120.
        rowCount = std::min(rowCount, kMaxUnbackedCount);
        columnCount = std::min(columnCount, kMaxUnbackedCount);
    }
    table.SetColumnCount(columnCount);
    table.SetRowCount(rowCount);
}

} // namespace

void SerializeTableGrid(const ElementTable& table, TiXmlElement& xml)
{
    WriteHeader(table.GetHorizontalHeader(), xml, "horizontalHeader");
    WriteHeader(table.GetVerticalHeader(), xml, "verticalHeader");

    TiXmlElement* style = xml.FirstChildElement("style");
    if (!style)
        return;
    TiXmlElement& rows = XmlUtility::AddChild(xml, "rows");
    for (const TableRow* row : table.GetRows()) {
        TiXmlElement& columns = XmlUtility::AddChild(XmlUtility::AddChild(rows, "row"), "columns");
        for (const TableItem* cell : row->GetColumns())
            SerializeTableItem(*cell, *style, XmlUtility::AddChild(columns, "column"));
    }
}

void DeserializeTableGrid(const TiXmlElement& xml, ElementTable& table)
{
    ReadHeader(xml, "horizontalHeader", table.GetHorizontalHeader());
    ReadHeader(xml, "verticalHeader", table.GetVerticalHeader());
    Resize(xml, table);

    const TiXmlElement* style = xml.FirstChildElement("style");
    if (!style)
        return;
    int row = 0;
    for (const TiXmlElement& rowXml : RowsOf(xml)) {
        int column = 0;
        for (const TiXmlElement& cellXml : CellsOf(rowXml)) {
            // The column is counted even if the table has no such cell, so a surplus cell is
            // skipped without shifting the others.
            if (TableItem* cell = table.GetItem(row, column++))
                DeserializeTableItem(*style, cellXml, *cell);
        }
        ++row;
    }
}

void SerializeTableItem(const TableItem& cell, TiXmlElement& style, TiXmlElement& column)
{
    // The text style belongs to the "text" child and the border style to the column tag itself.
    // DeserializeTableItem() looks for them in the same places.
    SerializeEditorProperty(cell.GetTextStyleOption(), style, kCellText.WriteChild(column, "text", cell));
    kCell.Write(column, cell);
    SerializeEditorProperty(cell.GetBorderStyleOption(), style, column);
}

void DeserializeTableItem(const TiXmlElement& style, const TiXmlElement& column, TableItem& cell)
{
    // A cell without a "text" tag keeps its text style, but its spans and border are still read.
    if (const TiXmlElement* text = kCellText.ReadChild(column, "text", cell))
        DeserializeEditorProperty(style, *text, cell.GetTextStyleOption());
    kCell.Read(column, cell);
    DeserializeEditorProperty(style, column, cell.GetBorderStyleOption());
}

} // namespace ztcparser
