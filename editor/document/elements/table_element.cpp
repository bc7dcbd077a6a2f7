#include "editor/document/elements/table_element.h"

#include "editor/document/elements/text_util.h"
#include "model/elements/element_table.h"
#include "model/properties/property_border_table.h"
#include "model/properties/property_text.h"

#include <algorithm>

TableElement::TableElement(ztc::Element* model, Layer* layer, Element* parent)
    : Element(model, layer, parent, true, true, false, false, false)
{}

const ztc::ElementTable& TableElement::table() const
{
    return *model()->As<ztc::ElementTable>();
}

QVector<bool> TableElement::coveredPositions() const
{
    const ztc::ElementTable& model = table();
    const int rows = model.GetRowCount();
    const int columns = model.GetColumnCount();
    QVector<bool> covered(rows * columns, false);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (covered[r * columns + c])
                continue;
            const int bottom = std::min(rows, r + model.GetRowSpan(r, c));
            const int right = std::min(columns, c + model.GetColumnSpan(r, c));
            for (int i = r; i < bottom; ++i) {
                for (int j = c; j < right; ++j)
                    covered[i * columns + j] = covered[i * columns + j] || i != r || j != c;
            }
        }
    }
    return covered;
}

QList<const ztc::TableItem*> TableElement::styleTargets() const
{
    const ztc::ElementTable& model = table();
    const int rows = model.GetRowCount();
    const int columns = model.GetColumnCount();
    const QVector<bool> covered = coveredPositions();
    QList<const ztc::TableItem*> cells;
    const auto take = [&](int row, int column) {
        if (row < 0 || column < 0 || row >= rows || column >= columns || covered[row * columns + column])
            return;
        if (const ztc::TableItem* cell = model.GetItem(row, column))
            cells.append(cell);
    };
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

bool TableElement::cellsDiffer(CellStyle style) const
{
    const QList<const ztc::TableItem*> cells = styleTargets();
    if (cells.size() < 2)
        return false;
    const auto differ = [&cells](auto valueOf) {
        const auto first = valueOf(*cells.first());
        return std::any_of(cells.cbegin() + 1, cells.cend(),
                           [&](const ztc::TableItem* cell) { return valueOf(*cell) != first; });
    };
    switch (style) {
    case CellStyle::FontFamily:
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

bool TableElement::cellsDiffer(const QList<Element*>& elements, CellStyle style)
{
    return std::any_of(elements.cbegin(), elements.cend(), [style](const Element* element) {
        const auto* table = dynamic_cast<const TableElement*>(element);
        return table && table->cellsDiffer(style);
    });
}
