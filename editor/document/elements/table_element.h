#pragma once

#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"

#include <QVector>

#include <string>

namespace ztc {
class ElementTable;
struct PropertyBorderTable;
struct PropertyTable;
struct PropertyText;
} // namespace ztc

/// A cell of a table as its canvas item reports the selection.
struct TableCell
{
    int row = 0;
    int column = 0;
    int zOrder = 0;

    friend bool operator==(const TableCell& a, const TableCell& b)
    {
        return a.row == b.row && a.column == b.column && a.zOrder == b.zOrder;
    }
};

/// A table. Its canvas item keeps the selected cells here for the property commands. A change of the table's text or
/// border style is carried into the cells that it reaches, and one of its counts into its rows and columns, before any
/// view hears of it, whether the table is shown or not.
class TableElement : public Element
{
public:
    /// The largest count of rows or of columns that a table takes from its counts.
    static constexpr int kMaxSections = 99;

    /// A value of the cells' styles in which the cells that a style change reaches may differ.
    enum class CellStyle { FontFamily, FontSize, FontColor, FillColor, BorderColor, BorderThickness, BorderLineType };

    TableElement(ztc::Element* model, Layer* layer, Element* parent);

    const QList<TableCell>& selectedCells() const { return m_selectedCells; }
    void setSelectedCells(const QList<TableCell>& cells) { m_selectedCells = cells; }

    /// The cells that the next style change reaches: the selected ones, else every cell that no combined area covers,
    /// in row order. Positions without a cell and those inside a combined area are left out.
    QList<CellPosition> styleTargets() const;
    /// Whether those cells differ in the value, as they are drawn: a cell without a font family has the default one.
    bool cellsDiffer(CellStyle style) const;
    /// Whether that holds for any of the elements that is a table.
    static bool cellsDiffer(const QList<Element*>& elements, CellStyle style);
    /// The family that a cell with this font family is drawn in.
    static QString effectiveFontFamily(const std::string& family);

    /// Tells the panels that the table's text and border styles are now those of its selected cells, as its canvas
    /// item has made them; nothing reaches the cells.
    void announceCellStyles(void* sender);

protected:
    void carryChange(int kind, int propertyType) override;

private:
    ztc::ElementTable& table() const;
    /// By position, row by row: whether a combined area covers it, other than at its own top-left cell.
    QVector<bool> coveredPositions() const;
    /// The last row and column that the cell's combined area reaches, within the table.
    CellPosition farCorner(const CellPosition& cell) const;
    /// One field of the text style, by the change kind, into each target cell.
    void applyTextStyle(int kind, const ztc::PropertyText& style);
    /// One field of the border style, by the change kind, into each target cell.
    void applyBorderStyle(int kind, const ztc::PropertyBorderTable& border);
    /// The borders kind: each target cell's border mask, and z-orders above every other cell, in the targets' order.
    void applyBorderKind(const ztc::PropertyBorderTable& border);
    /// Rows and columns to the counts, cut to kMaxSections; counts below 1 change nothing.
    void applyCounts(const ztc::PropertyTable& counts);

    QList<TableCell> m_selectedCells;
    bool m_announcingStyles = false;
};
