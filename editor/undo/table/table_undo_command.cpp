/*
 * Gives the table commands their shared way from an element to its table model, and a filter that
 * leaves only the table elements among a command's targets.
 */
#include "editor/undo/table/table_undo_command.h"

#include "editor/document/elements/element.h"
#include "model/elements/element_table.h"

namespace undo_cmds {

TableUndoCommand::TableUndoCommand(Element& element, QUndoCommand* parent)
    : ElementUndoCommand(ElementCommandKind::Table, element, parent)
{}

TableUndoCommand::TableUndoCommand(const Page& page, const QList<Element*>& elements, QUndoCommand* parent)
    : ElementUndoCommand(ElementCommandKind::Table, page, elements, parent)
{}

// The element's model is used unchecked, so it must have one.
ztc::ElementTable* TableUndoCommand::tableOf(Element& element)
{
    return element.model()->As<ztc::ElementTable>();
}

const ztc::ElementTable* TableUndoCommand::tableOf(const Element& element)
{
    return element.model()->As<ztc::ElementTable>();
}

void TableUndoCommand::notify(Element& element, element_change::Kind change, const QVariant& value)
{
    element.notifyChanged(change, value);
}

QList<Element*> TableUndoCommand::tables() const
{
    // Filters a copy of the list and keeps its order. Callers may therefore dereference tableOf()
    // for each element returned without a null test.
    QList<Element*> found = elements();
    found.erase(std::remove_if(found.begin(), found.end(), [](const Element* element) { return !tableOf(*element); }),
                found.end());
    return found;
}

} // namespace undo_cmds
