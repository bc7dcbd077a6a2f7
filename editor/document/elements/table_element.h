#pragma once

#include "editor/document/elements/element.h"

#include <QVector>

#include <string>

namespace ztc {
class ElementTable;
class TableItem;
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

/// A table. Its canvas item keeps the selected cells here for the property commands.
class TableElement : public Element
{
public:
    /// A value of the cells' styles in which the cells that a style change reaches may differ.
    enum class CellStyle { FontFamily, FontSize, FontColor, FillColor, BorderColor, BorderThickness, BorderLineType };

    TableElement(ztc::Element* model, Layer* layer, Element* parent);

    const QList<TableCell>& selectedCells() const { return m_selectedCells; }
    void setSelectedCells(const QList<TableCell>& cells) { m_selectedCells = cells; }

    /// The cells that the next style change reaches: the selected ones, else every cell that no combined area covers,
    /// in row order. Positions without a cell and those inside a combined area are left out.
    QList<const ztc::TableItem*> styleTargets() const;
    /// Whether those cells differ in the value, as they are drawn: a cell without a font family has the default one.
    bool cellsDiffer(CellStyle style) const;
    /// Whether that holds for any of the elements that is a table.
    static bool cellsDiffer(const QList<Element*>& elements, CellStyle style);
    /// The family that a cell with this font family is drawn in.
    static QString effectiveFontFamily(const std::string& family);

private:
    const ztc::ElementTable& table() const;
    /// By position, row by row: whether a combined area covers it, other than at its own top-left cell.
    QVector<bool> coveredPositions() const;

    QList<TableCell> m_selectedCells;
};
