/*
 * Writes the old or the new text into a single table cell, which it finds again by element id, row
 * and column on each step. The constructor reads the old text and turns redo on if the cell is
 * there, so the push carries out the edit. undo() and redo() share write() and touch the modified
 * flags only when it has succeeded.
 */
#include "editor/undo/elements/change_table_item_text_command.h"

#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/undo/step_names.h"
#include "model/elements/element_table.h"

namespace undo_cmds {

namespace {

// Null for an element that is no table, as well as for a cell that the table does not give.
ztc::TableItem* cellOf(const Element& element, int row, int column)
{
    const auto* table = element.model()->As<ztc::ElementTable>();
    return table ? table->GetItem(row, column) : nullptr;
}

} // namespace

ChangeTableItemTextCommand::ChangeTableItemTextCommand(Element& table, int row, int column, const QString& newText,
                                                       QUndoCommand* parent)
    : ElementUndoCommand(ElementCommandKind::TableItemText, table, parent)
    , m_row(row)
    , m_column(column)
    , m_newText(newText)
{
    setText(stepName());
    if (const ztc::TableItem* cell = cellOf(table, row, column)) {
        m_oldText = QString::fromStdString(cell->GetText());
        setRedoEnabled(true);
    }
}

QString ChangeTableItemTextCommand::stepName()
{
    return undo_cmds::stepName("Cell Text");
}

bool ChangeTableItemTextCommand::write(const QString& text)
{
    const QList<Element*> targets = elements();
    if (targets.isEmpty())
        return false;
    Element& table = *targets.first();
    ztc::TableItem* cell = cellOf(table, m_row, m_column);
    if (!cell)
        return false;
    cell->SetText(text.toStdString());
    table.notifyChanged(element_change::TableCellTexts, element_util::toJsonArray({{m_row, m_column}}));
    return true;
}

void ChangeTableItemTextCommand::undo()
{
    if (!write(m_oldText))
        return;
    restoreModifiedFlags();
    setRedoEnabled(true);
}

void ChangeTableItemTextCommand::redo()
{
    if (!isRedoEnabled() || !write(m_newText))
        return;
    // write() has found the table by way of its page, so page() is not null here.
    page()->setModified(true);
}

} // namespace undo_cmds
