#pragma once

#include <QAbstractItemView>
#include <QList>
#include <QStringList>

class QTableWidget;
class QTableWidgetItem;

/// The look and behaviour that the maker's tables share: named "table" for the style sheet, no frame or grid, rows
/// of 30 pixels, whole rows selected, nothing editable or sortable, a header of centred titles whose first section is
/// fixed, and no horizontal scroll bar while the table has no rows.
namespace maker_tables {

/// `widths` gives the first sections' widths in pixels; the last section stretches.
void setUp(QTableWidget& table, const QStringList& headers, const QList<int>& widths,
           QAbstractItemView::SelectionMode selection);
/// Selectable and enabled, not editable, its text centred.
QTableWidgetItem* centredItem(const QString& text);

} // namespace maker_tables
