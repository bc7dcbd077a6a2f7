/*
 * Keeps a table's cells, sections and saved picture in step with the edits made to the element.
 * The table's own text, border and count records take an edit first; carryChange then passes the
 * changed value on to the selected cells, or to the whole table when none is selected. In the
 * other direction, shownText and shownBorder build from one cell the values that panels display.
 * Combined cells are addressed by their top left position, and the positions they cover are left
 * out of styling. The snapshot methods decide when the table's picture must be renewed and replace
 * it.
 */
#include "editor/document/elements/table_element.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/elements/element_change.h"
#include "editor/document/elements/text_util.h"
#include "editor/document/resources/resource_manager.h"
#include "model/elements/element_table.h"
#include "model/elements/table_item.h"
#include "model/properties/property_border_table.h"
#include "model/properties/property_table.h"
#include "model/properties/property_text.h"
#include "model/resource.h"

#include <QColor>
#include <QFont>
#include <QScopedValueRollback>

#include <algorithm>
#include <climits>
#include <functional>

namespace {

/// The text style changes that reach the cells: the line height is the whole table's.
bool isCellTextStyleChange(int kind)
{
    // Relies on the order of the kinds: one added between the two ends counts as a cell style, and
    // needs a case in applyTextStyle to have an effect.
    return kind >= element_change::TextFontColor && kind <= element_change::TextVerticalAlignment
           && kind != element_change::TextLineHeight;
}

/// The largest picture of a table that the player takes, in bytes.
constexpr qint64 kMaxSnapshotBytes = 1048576;

/// A stored colour as a cell draws it, in the #AARRGGBB form.
std::string drawnColor(const std::string& stored)
{
    // Gives different spellings of one colour the same form: "#FF0000" becomes "#ffff0000".
    return QColor(QString::fromLatin1(stored.c_str())).name(QColor::HexArgb).toStdString();
}

// Reading order: (0, 5) comes before (1, 0).
bool rowMajorBefore(const TableCell& a, const TableCell& b)
{
    return a.row < b.row || (a.row == b.row && a.column < b.column);
}

} // namespace

TableElement::TableElement(ztc::Element* model, Layer* layer, Element* parent)
    : Element(model, layer, parent, true, true, false, false, false)
{}

// The model must be a table: the cast result is used without a test.
ztc::ElementTable& TableElement::table()
{
    return *model()->As<ztc::ElementTable>();
}

const ztc::ElementTable& TableElement::table() const
{
    return *model()->As<ztc::ElementTable>();
}

// One flag per position, row by row, at index row * columns + column. In a table of three columns
// with a 2 by 2 area at (0, 0), the flags 1, 3 and 4 are set, while 0, the area's own cell, stays
// clear.
QVector<bool> TableElement::coveredPositions() const
{
    const ztc::ElementTable& model = table();
    const int rows = model.GetRowCount();
    const int columns = model.GetColumnCount();
    QVector<bool> covered(rows * columns, false);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // A covered position's own span does not count, so it cannot cover further positions.
            if (covered[r * columns + c])
                continue;
            // Spans that reach past the table are cut at its edge, which keeps the indexes below
            // inside the vector.
            const int bottom = std::min(rows, r + model.GetRowSpan(r, c));
            const int right = std::min(columns, c + model.GetColumnSpan(r, c));
            for (int i = r; i < bottom; ++i) {
                // A flag set by an earlier area is kept; the area's first position is not set by
                // its own span.
                for (int j = c; j < right; ++j)
                    covered[i * columns + j] = covered[i * columns + j] || i != r || j != c;
            }
        }
    }
    return covered;
}

// The cell whose style stands for the table: the last selected one in reading order, whatever
// order they were selected in, or the last cell when none is selected. With (1, 0) and (0, 2)
// selected it is (1, 0). The result can be null, and callers then fall back on the table's own
// records.
const ztc::TableItem* TableElement::shownCell() const
{
    const ztc::ElementTable& model = table();
    if (!m_selectedCells.isEmpty()) {
        const TableCell& cell = *std::max_element(m_selectedCells.cbegin(), m_selectedCells.cend(), rowMajorBefore);
        return model.GetItem(cell.row, cell.column);
    }
    const QList<CellPosition> targets = styleTargets();
    return targets.isEmpty() ? nullptr : model.GetItem(targets.last().row, targets.last().column);
}

ztc::PropertyText TableElement::shownText() const
{
    // The values that the cells do not hold, as the line height, are the table's.
    ztc::PropertyText text = *table().GetDefaultTextStyleOption();
    const ztc::TableItem* cell = shownCell();
    if (!cell)
        return text;
    const ztc::PropertyText& style = cell->GetTextStyleOption();
    text.hAlign = style.hAlign;
    text.vAlign = style.vAlign;
    // A cell without a size of its own is drawn in the default font's.
    QFont font;
    // A size of 0 would be refused by QFont, so the default font's size is kept and shown instead.
    if (style.fontSize > 0)
        font.setPointSize(style.fontSize);
    text.fontSize = font.pointSize();
    text.fontFamily = effectiveFontFamily(style.fontFamily).toStdString();
    text.fontColor = drawnColor(style.fontColor);
    text.underline = style.underline;
    text.italic = style.italic;
    text.bold = style.bold;
    text.strikeOut = style.strikeOut;
    return text;
}

ztc::PropertyBorderTable TableElement::shownBorder() const
{
    // Starts from the table's record, so that fields not set below keep the table's values.
    ztc::PropertyBorderTable border = *table().GetDefaultBorderStyleOption();
    const ztc::TableItem* cell = shownCell();
    if (!cell)
        return border;
    const ztc::PropertyBorderTable& cellBorder = cell->GetBorderStyleOption();
    border.fillColor = drawnColor(cellBorder.fillColor);
    // The panel tells all borders from none; a partial mask reads as none.
    border.borderType =
        cell->GetBorderMask() == ztc::TableItem::kAllBorders ? ztc::TableBorderType::All : ztc::TableBorderType::None;
    border.color = cellBorder.color;
    border.lineType = cellBorder.lineType;
    border.thickness = cellBorder.thickness;
    border.skewType = cell->GetSkewType();
    return border;
}

// Swaps the given styles into the table's records, runs make and puts the old values back. The
// cells must be made inside make itself; work put off until later would find the old styles again.
void TableElement::makeCellsWith(const ztc::PropertyText& text, const ztc::PropertyBorderTable& border,
                                 const std::function<void()>& make)
{
    // New cells copy the two records; they hold the styles only while the cells are made.
    ztc::ElementTable& model = table();
    // Copies, not references, as the setters below replace the values they are read from.
    const ztc::PropertyText storedText = *model.GetDefaultTextStyleOption();
    const ztc::PropertyBorderTable storedBorder = *model.GetDefaultBorderStyleOption();
    model.SetDefaultTextStyleOption(text);
    model.SetDefaultBorderStyleOption(border);
    make();
    model.SetDefaultTextStyleOption(storedText);
    model.SetDefaultBorderStyleOption(storedBorder);
}

// Lists the cells that a style edit reaches, in the order of the selection, or in reading order
// for the whole table. Covered positions and those without an item are left out, so callers may
// use GetItem on the result without testing for null.
QList<CellPosition> TableElement::styleTargets() const
{
    const ztc::ElementTable& model = table();
    const int rows = model.GetRowCount();
    const int columns = model.GetColumnCount();
    const QVector<bool> covered = coveredPositions();
    QList<CellPosition> cells;
    const auto take = [&](int row, int column) {
        // The bounds are tested before the flag is read: with three columns, position (0, 3) would
        // otherwise read index 3, which belongs to (1, 0).
        if (row < 0 || column < 0 || row >= rows || column >= columns || covered[row * columns + column])
            return;
        if (model.GetItem(row, column))
            cells.append({row, column});
    };
    // A selection whose positions are all dropped gives an empty list; it does not widen to the
    // whole table.
    if (!m_selectedCells.isEmpty()) {
        for (const TableCell& cell : m_selectedCells)
            take(cell.row, cell.column);
        return cells;
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            take(r, c);
    }
    return cells;
}

QString TableElement::effectiveFontFamily(const std::string& family)
{
    return family.empty() ? text_util::kDefaultFontFamily : QString::fromStdString(family);
}

// Tells whether the cells that an edit would reach hold different values of one style. Fewer than
// two cells cannot differ.
bool TableElement::cellsDiffer(CellStyle style) const
{
    const ztc::ElementTable& model = table();
    QList<const ztc::TableItem*> cells;
    for (const CellPosition& position : styleTargets())
        cells.append(model.GetItem(position.row, position.column));
    if (cells.size() < 2)
        return false;
    // Comparing with the first cell is enough, since cells that all equal it also equal one
    // another.
    const auto differ = [&cells](auto valueOf) {
        const auto first = valueOf(*cells.first());
        return std::any_of(cells.cbegin() + 1, cells.cend(),
                           [&](const ztc::TableItem* cell) { return valueOf(*cell) != first; });
    };
    switch (style) {
    case CellStyle::FontFamily:
        // Compared as drawn, so a cell without a family equals one that names the default family.
        // The other styles compare the stored values.
        return differ(
            [](const ztc::TableItem& cell) { return effectiveFontFamily(cell.GetTextStyleOption().fontFamily); });
    case CellStyle::FontSize:
        return differ([](const ztc::TableItem& cell) { return cell.GetTextStyleOption().fontSize; });
    case CellStyle::FontColor:
        return differ([](const ztc::TableItem& cell) { return cell.GetTextStyleOption().fontColor; });
    case CellStyle::FillColor:
        return differ([](const ztc::TableItem& cell) { return cell.GetBorderStyleOption().fillColor; });
    case CellStyle::BorderColor:
        return differ([](const ztc::TableItem& cell) { return cell.GetBorderStyleOption().color; });
    case CellStyle::BorderThickness:
        return differ([](const ztc::TableItem& cell) { return cell.GetBorderStyleOption().thickness; });
    case CellStyle::BorderLineType:
        return differ([](const ztc::TableItem& cell) { return cell.GetBorderStyleOption().lineType; });
    }
    return false;
}

// True as soon as one table has differing cells within itself. Tables are not compared with each
// other, and elements of other kinds are skipped.
bool TableElement::cellsDiffer(const QList<const Element*>& elements, CellStyle style)
{
    return std::any_of(elements.cbegin(), elements.cend(), [style](const Element* element) {
        const auto* table = dynamic_cast<const TableElement*>(element);
        return table && table->cellsDiffer(style);
    });
}

void TableElement::announceCellStyles(void* sender)
{
    // While this is set, carryChange returns at once. The reports only tell listeners to read the
    // styles again; without the guard the font family report would write the table's own family
    // over the target cells. The former value comes back when the function ends.
    QScopedValueRollback<bool> guard(m_announcingStyles, true);
    reportUnmodified(element_change::TableCellSize, ztc::PropertyType::Table, sender);
    reportUnmodified(element_change::TextFontFamily, ztc::PropertyType::Text, sender);
    reportUnmodified(element_change::TableBorderKind, ztc::PropertyType::BorderTable, sender);
}

// Divides total among the columns or rows by their shares, which are fractions of 1. When there
// are fewer shares than sections, only the first sections are sized.
void TableElement::spreadSections(bool columns, int total, const QVector<double>& shares)
{
    ztc::ElementTable& model = table();
    const int count = std::min(columns ? model.GetColumnCount() : model.GetRowCount(), int(shares.size()));
    const auto sizeOf = [&](int i) {
        return columns ? model.GetHorizontalSectionSize(i) : model.GetVerticalSectionSize(i);
    };
    const auto setSize = [&](int i, int size) {
        columns ? model.SetHorizontalSectionSize(i, size) : model.SetVerticalSectionSize(i, size);
    };
    if (count == 0)
        return;
    int stored = 0;
    for (int i = 0; i < count; ++i)
        stored += sizeOf(i);
    // Sizes that already add up to total stay untouched, so repeated calls do not shift them by
    // rounding.
    if (stored == total)
        return;
    // The last section takes the remainder, but never less than the least section, so that stored sizes stay
    // positive.
    int sum = 0;
    for (int i = 0; i < count - 1; ++i) {
        // The fraction is cut off: a total of 100 with three shares of 0.333 gives 33 and 33, and
        // the last section gets 34, provided the least section is no larger. Where the minimum
        // lifts sections, the sum may exceed total.
        const int size = std::max(kMinimumSection, int(total * shares[i]));
        setSize(i, size);
        sum += size;
    }
    setSize(count - 1, std::max(kMinimumSection, total - sum));
}

// Finds the cell whose combined area covers the position by searching up and to the left. For (1,
// 1) under a 2 by 2 area at (0, 0), the single cells (1, 0) and (0, 1) do not reach it, but (0, 0)
// does, as 0 + 2 > 1 both ways. A position that no other cell covers is its own anchor.
CellPosition TableElement::anchorOf(int row, int column) const
{
    const ztc::ElementTable& model = table();
    for (int r = row; r >= 0; --r) {
        for (int c = column; c >= 0; --c) {
            // The position itself is passed over, since its own span would match at once and hide
            // the area that covers it.
            if ((r != row || c != column) && r + model.GetRowSpan(r, c) > row && c + model.GetColumnSpan(r, c) > column)
                return {r, c};
        }
    }
    return {row, column};
}

// The thickest visible border among the edge cells, or 0 when none is drawn. Borders without a
// line or with a fully transparent colour do not count.
int TableElement::outerBorderThickness() const
{
    const ztc::ElementTable& model = table();
    const int rows = model.GetRowCount();
    const int columns = model.GetColumnCount();
    int thickest = 0;
    const auto visit = [&](const CellPosition& position) {
        const ztc::TableItem* cell = model.GetItem(position.row, position.column);
        if (!cell)
            return;
        const ztc::PropertyBorderTable& border = cell->GetBorderStyleOption();
        if (border.lineType != ztc::LineType::None && border.thickness > thickest
            && QColor(QString::fromUtf8(border.color.c_str())).alpha() != 0)
            thickest = border.thickness;
    };
    // The cells on the four outer edges; on the right and at the bottom those whose combined area reaches them.
    for (int r = 0; r < rows; ++r) {
        // An area that touches the left or top edge has its anchor on that edge, so only the right
        // and bottom edges need anchorOf.
        visit({r, 0});
        visit(anchorOf(r, columns - 1));
    }
    for (int c = 0; c < columns; ++c) {
        visit({0, c});
        visit(anchorOf(rows - 1, c));
    }
    return thickest;
}

bool TableElement::needsSnapshot() const
{
    // For a modified table the picture is out of date whatever its file is like, so the resource
    // is checked only for an unmodified one.
    return isModified()
           || !element_util::isResourceValid(*this, QString::fromStdString(table().GetResId()), kMaxSnapshotBytes);
}

void TableElement::setSnapshot(const QString& resourceId)
{
    ztc::ElementTable& model = table();
    // Read before the new id is set, as it is needed below to drop the old file.
    const QString old = QString::fromStdString(model.GetResId());
    model.SetResId(resourceId.toStdString());
    Courseware* document = courseware();
    if (!document)
        return;
    // Named by its content, as a stored file is: the same cells give the same record at every save, also after a save
    // in between has dropped it, where the picture's file name would give it a new name each time.
    if (ztc::Resource* picture = document->resourceManager()->resourceById(resourceId))
        picture->name = resourceId.toStdString();
    // With the same id as before, removing the old file would delete the picture that the table
    // has just been given.
    if (!old.isEmpty() && old != resourceId)
        courseware_util::removeResourceLocalFile(*document, old);
}

void TableElement::beginToSave()
{
    Element::beginToSave();
    table().SetSnapshotMargin(snapshotMargin());
}

// Runs when the table's record already holds the new value, and picks the cells' counterpart by
// the record's type and the kind of change. The static casts rest on the type tests beside them.
void TableElement::carryChange(int kind, int propertyType)
{
    if (m_announcingStyles)
        return;
    const ztc::Property* property = model()->GetPropertyByType(static_cast<ztc::PropertyType>(propertyType));
    if (!property)
        return;
    if (property->GetType() == ztc::PropertyType::Table && kind == element_change::TableCount) {
        applyCounts(static_cast<const ztc::PropertyTable&>(*property));
        return;
    }
    if (property->GetType() == ztc::PropertyType::Text && isCellTextStyleChange(kind)) {
        applyTextStyle(kind, static_cast<const ztc::PropertyText&>(*property));
        return;
    }
    // Text changes that are not a cell's, such as the line height, also end here and stay in the
    // table's record alone.
    if (property->GetType() != ztc::PropertyType::BorderTable)
        return;
    const auto& border = static_cast<const ztc::PropertyBorderTable&>(*property);
    switch (kind) {
    case element_change::FillColor:
    case element_change::LineColor:
    case element_change::TableBorderLineType:
    case element_change::TableBorderThickness:
    case element_change::TableDiagonals:
        applyBorderStyle(kind, border);
        break;
    case element_change::TableBorderKind:
        applyBorderKind(border);
        break;
    default:
        break;
    }
}

// Copies just the field named by kind. Writing the whole record would level the other styles of
// cells that differ, so that making cells bold would also give them one font.
void TableElement::applyTextStyle(int kind, const ztc::PropertyText& style)
{
    ztc::ElementTable& model = table();
    for (const CellPosition& position : styleTargets()) {
        // The item exists, as styleTargets lists only positions that have one.
        ztc::PropertyText& target = model.GetItem(position.row, position.column)->GetTextStyleOption();
        switch (kind) {
        case element_change::TextFontColor:
            target.fontColor = style.fontColor;
            break;
        case element_change::TextFontFamily:
            target.fontFamily = style.fontFamily;
            break;
        case element_change::TextFontSize:
            target.fontSize = style.fontSize;
            break;
        case element_change::TextBold:
            target.bold = style.bold;
            break;
        case element_change::TextItalic:
            target.italic = style.italic;
            break;
        case element_change::TextUnderline:
            target.underline = style.underline;
            break;
        case element_change::TextStrikeOut:
            target.strikeOut = style.strikeOut;
            break;
        case element_change::TextAlignment:
            target.hAlign = style.hAlign;
            break;
        case element_change::TextVerticalAlignment:
            target.vAlign = style.vAlign;
            break;
        default:
            break;
        }
    }
}

// The counterpart of applyTextStyle for fill, lines and diagonals: one kind changes one value and
// leaves the rest of each cell alone. Which borders are drawn is settled in applyBorderKind.
void TableElement::applyBorderStyle(int kind, const ztc::PropertyBorderTable& border)
{
    ztc::ElementTable& model = table();
    for (const CellPosition& position : styleTargets()) {
        ztc::TableItem& cell = *model.GetItem(position.row, position.column);
        switch (kind) {
        case element_change::FillColor:
            cell.SetBackgroundColor(border.fillColor);
            break;
        case element_change::LineColor:
            cell.SetBorderColor(border.color);
            break;
        case element_change::TableBorderLineType:
            cell.SetBorderLineType(border.lineType);
            break;
        case element_change::TableBorderThickness:
            cell.SetBorderThickness(border.thickness);
            break;
        case element_change::TableDiagonals:
            cell.SetSkewType(border.skewType);
            break;
        default:
            break;
        }
    }
}

void TableElement::applyCounts(const ztc::PropertyTable& counts)
{
    // A table keeps at least one row and one column; a record with less leaves the cells as they
    // are.
    if (counts.row < 1 || counts.column < 1)
        return;
    // A stored count above the limit stays while the edit changes the other one. The record holds the edited counts;
    // the headers hold the sections that the table has.
    ztc::ElementTable& model = table();
    // The styles are taken from the shown cell before the counts change, so added rows and columns
    // look like the cell that the panels display.
    makeCellsWith(shownText(), shownBorder(), [&] {
        if (counts.column != model.GetHorizontalHeader().GetSectionCount())
            model.SetColumnCount(std::min(counts.column, kMaxSections));
        if (counts.row != model.GetVerticalHeader().GetSectionCount())
            model.SetRowCount(std::min(counts.row, kMaxSections));
    });
}

// The last row and column of a cell's area. In a table of four rows, a cell in row 2 with a row
// span of 5 is cut to 2 rows and ends in row 3; a span below 1 counts as 1. The cell must lie
// inside the table, or the upper limit of the clamp would fall below the lower.
CellPosition TableElement::farCorner(const CellPosition& cell) const
{
    const ztc::ElementTable& model = table();
    const int rowSpan = std::clamp(model.GetRowSpan(cell.row, cell.column), 1, model.GetRowCount() - cell.row);
    const int columnSpan =
        std::clamp(model.GetColumnSpan(cell.row, cell.column), 1, model.GetColumnCount() - cell.column);
    return {cell.row + rowSpan - 1, cell.column + columnSpan - 1};
}

// Turns a choice of all, outer, inner or no borders into a mask for each target cell. The bounding
// range of the cells is found first, as outer and inner depend on where a cell lies in it. In a 2
// by 2 selection the top left cell gets left and top for outer, right and bottom for inner.
void TableElement::applyBorderKind(const ztc::PropertyBorderTable& border)
{
    const QList<CellPosition> cells = styleTargets();
    if (cells.isEmpty())
        return;
    // Starting values that the first cell replaces, whatever its position.
    int left = INT_MAX;
    int top = INT_MAX;
    int right = -1;
    int bottom = -1;
    int area = 0;
    for (const CellPosition& cell : cells) {
        const CellPosition far = farCorner(cell);
        left = std::min(left, cell.column);
        top = std::min(top, cell.row);
        right = std::max(right, far.column);
        bottom = std::max(bottom, far.row);
        // Sums the positions that the cells take up, combined areas at full size, for the test of
        // the inner kind.
        area += (far.row - cell.row + 1) * (far.column - cell.column + 1);
    }
    // The right and bottom edges of a combined area are those of its last column and row.
    std::function<int(const CellPosition&)> maskOf;
    switch (border.borderType) {
    case ztc::TableBorderType::All:
        maskOf = [](const CellPosition&) { return ztc::TableItem::kAllBorders; };
        break;
    case ztc::TableBorderType::Outer:
        // Captures the range by reference, which holds because maskOf is called only within this
        // function. A cell away from all four edges, like the middle one of a 3 by 3 selection,
        // gets an empty mask.
        maskOf = [&](const CellPosition& cell) {
            const CellPosition far = farCorner(cell);
            return (cell.column == left ? ztc::TableItem::kBorderLeft : 0)
                   | (cell.row == top ? ztc::TableItem::kBorderTop : 0)
                   | (far.column == right ? ztc::TableItem::kBorderRight : 0)
                   | (far.row == bottom ? ztc::TableItem::kBorderBottom : 0);
        };
        break;
    case ztc::TableBorderType::Inner:
        // Only where the cells fill their bounding range.
        if (cells.size() < 2 || area != (right - left + 1) * (bottom - top + 1))
            return;
        maskOf = [&](const CellPosition& cell) {
            const CellPosition far = farCorner(cell);
            return (cell.column > left ? ztc::TableItem::kBorderLeft : 0)
                   | (far.column < right ? ztc::TableItem::kBorderRight : 0)
                   | (cell.row > top ? ztc::TableItem::kBorderTop : 0)
                   | (far.row < bottom ? ztc::TableItem::kBorderBottom : 0);
        };
        break;
    case ztc::TableBorderType::None:
        maskOf = [](const CellPosition&) { return 0; };
        break;
    default:
        // An unknown kind leaves masks and order untouched.
        return;
    }
    ztc::ElementTable& model = table();
    // Numbers start above the highest in use, so the cells just edited come after the others, and
    // the last target gets the highest.
    int zOrder = model.GetMaxZorder() + 1;
    for (const CellPosition& cell : cells) {
        ztc::TableItem& item = *model.GetItem(cell.row, cell.column);
        // Replaces the whole mask rather than adding to it, so choosing outer also clears borders
        // between the target cells. Neighbours outside the targets keep theirs.
        item.SetBorderMask(maskOf(cell));
        item.SetZorder(zOrder++);
    }
}
