#pragma once

#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "model/elements/element_table.h"
#include "tests/editor/undo/support/fixture_courseware.h"

#include <QPoint>
#include <QString>

namespace undo_test {

/// The table that the table commands work on: five rows and four columns on the fixture's base layer, every cell
/// with the text "row.column", a z-order of its own, and a border mask and skew line that differ from the default.
constexpr int kTablePage = 11;
constexpr int kTableId = 160;

inline void addTable(FixtureCourseware& f)
{
    Element* element = f.layer(kTablePage, 201).elementManager()->addElement("table", kTableId, QPoint(600, 300));
    auto& table = *element->model()->As<ztc::ElementTable>();
    for (int row = 0; row < table.GetRowCount(); ++row) {
        for (int column = 0; column < table.GetColumnCount(); ++column) {
            ztc::TableItem& cell = *table.GetItem(row, column);
            cell.SetText(QStringLiteral("%1.%2").arg(row).arg(column).toStdString());
            cell.SetZorder(row * 10 + column);
            cell.SetBorderMask(ztc::TableItem::kBorderLeft | ztc::TableItem::kBorderTop);
            cell.SetSkewType(row % 2 ? ztc::TableItem::kSkewFromTopLeft : 0);
            cell.SetFontSize(10 + row);
        }
        table.SetVerticalSectionSize(row, 40 + row);
    }
    for (int column = 0; column < table.GetColumnCount(); ++column)
        table.SetHorizontalSectionSize(column, 100 + column);
}

inline Element& tableElement(FixtureCourseware& f)
{
    return *f.page(kTablePage).elementById(kTableId);
}

inline ztc::ElementTable& modelTable(FixtureCourseware& f)
{
    return *tableElement(f).model()->As<ztc::ElementTable>();
}

/// The first table at the top of a layer of the table's page, or null. A command case that looks its table up so
/// finds the one that its `prepare` added, and in a random walk one that the walk's own "AddTable" made, of whatever
/// shape the walk left it.
inline Element* firstTable(FixtureCourseware& f)
{
    Page* page = f.courseware().pageById(kTablePage);
    if (!page)
        return nullptr;
    for (Layer* layer : page->layers()) {
        for (Element* element : layer->elements()) {
            if (element->model()->As<ztc::ElementTable>())
                return element;
        }
    }
    return nullptr;
}

/// Merges an area of the table as a finished merge would leave it: the first cell spans it.
inline void mergeArea(FixtureCourseware& f, int row, int column, int rowSpan, int columnSpan)
{
    modelTable(f).SetSpan(row, column, rowSpan, columnSpan);
}

} // namespace undo_test
