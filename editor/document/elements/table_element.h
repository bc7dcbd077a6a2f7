#pragma once

#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "model/properties/property_border_table.h"
#include "model/properties/property_text.h"

#include <QVector>

#include <functional>
#include <string>

namespace ztc {
class ElementTable;
struct PropertyTable;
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

/// A table. Its canvas item keeps the selected cells here for the property commands. A change of the table's text or
/// border style is carried into the cells that it reaches, and one of its counts into its rows and columns, before any
/// view hears of it, whether the table is shown or not.
class TableElement : public Element
{
public:
    /// The largest count of rows or of columns that a table takes from its counts.
    static constexpr int kMaxSections = 99;
    /// The least size that spreading a size over the sections gives one.
    static constexpr int kMinimumSection = 30;

    /// A value of the cells' styles in which the cells that a style change reaches may differ.
    enum class CellStyle { FontFamily, FontSize, FontColor, FillColor, BorderColor, BorderThickness, BorderLineType };

    TableElement(ztc::Element* model, Layer* layer, Element* parent);

    const QList<TableCell>& selectedCells() const { return m_selectedCells; }
    /// Records the cells that a style change reaches, as they were selected before.
    void setSelectedCells(const QList<TableCell>& cells) { m_selectedCells = cells; }
    /// Records the cells that the author selects, whose styles the panels then show and new cells take. Nothing
    /// stored changes.
    void selectCells(const QList<TableCell>& cells) { m_selectedCells = cells; }

    /// The text and border styles that the table's panels show and that new cells take: those of the selected cell
    /// that comes last in row order, or with none selected those of the table's last cell, as the cell is drawn; the
    /// table's own records where it has no cell. They are the editor's and never stored: the records change only by
    /// a step, as a panel's change of one value.
    ztc::PropertyText shownText() const;
    ztc::PropertyBorderTable shownBorder() const;
    /// Runs `make`, whose new cells take these styles, and gives the table's records their values again after it.
    void makeCellsWith(const ztc::PropertyText& text, const ztc::PropertyBorderTable& border,
                       const std::function<void()>& make);

    /// The cells that the next style change reaches: the selected ones, else every cell that no combined area covers,
    /// in row order. Positions without a cell and those inside a combined area are left out.
    QList<CellPosition> styleTargets() const;
    /// Whether those cells differ in the value, as they are drawn: a cell without a font family has the default one.
    bool cellsDiffer(CellStyle style) const;
    /// Whether that holds for any of the elements that is a table.
    static bool cellsDiffer(const QList<const Element*>& elements, CellStyle style);
    /// The family that a cell with this font family is drawn in.
    static QString effectiveFontFamily(const std::string& family);

    /// Tells the panels that the table's cell size, text and border styles are now those of its selected cells;
    /// nothing reaches the cells, and since a selection stores nothing, nothing is marked modified.
    void announceCellStyles(void* sender);

    /// Spreads a width over the columns, or a height over the rows, by the shares given, one to each section: each
    /// but the last gets its share, truncated and at least kMinimumSection, and the last the rest, also at least
    /// that. Sections that already add up to the total are left as they are. A resize of the table's element does
    /// this inside the resize's undo step.
    void spreadSections(bool columns, int total, const QVector<double>& shares);

    /// The thickest border of a cell on the table's outer edges that shows: its line has a type and its colour is
    /// not transparent. 0 for an empty table.
    int outerBorderThickness() const;
    /// Pixels by which the table's picture reaches beyond its rectangle on each side: half that border, rounded up.
    int snapshotMargin() const { return (outerBorderThickness() + 1) / 2; }
    /// Whether a save needs a new picture of the table: it changed since the last save, or the picture's file is
    /// missing, unreadable or larger than the player takes.
    bool needsSnapshot() const;
    /// Makes the picture of that resource the table's, named by its id, and removes the file of the one that it
    /// replaces.
    void setSnapshot(const QString& resourceId);
    /// Stores the picture's margin, which the player's document reads and the editor's does not keep.
    void beginToSave() override;

protected:
    void carryChange(int kind, int propertyType) override;

private:
    ztc::ElementTable& table();
    const ztc::ElementTable& table() const;
    /// By position, row by row: whether a combined area covers it, other than at its own top-left cell.
    QVector<bool> coveredPositions() const;
    /// The last row and column that the cell's combined area reaches, within the table.
    CellPosition farCorner(const CellPosition& cell) const;
    /// The cell whose combined area holds the position, or the position itself.
    CellPosition anchorOf(int row, int column) const;
    /// The selection's last cell in row order, or with none the table's last one; null in a table without cells.
    const ztc::TableItem* shownCell() const;
    /// One field of the text style, by the change kind, into each target cell.
    void applyTextStyle(int kind, const ztc::PropertyText& style);
    /// One field of the border style, by the change kind, into each target cell.
    void applyBorderStyle(int kind, const ztc::PropertyBorderTable& border);
    /// The borders kind: each target cell's border mask, and z-orders above every other cell, in the targets' order.
    void applyBorderKind(const ztc::PropertyBorderTable& border);
    /// Rows and columns to the counts that differ from them, cut to kMaxSections; counts below 1 change nothing.
    void applyCounts(const ztc::PropertyTable& counts);

    QList<TableCell> m_selectedCells;
    bool m_announcingStyles = false;
};
