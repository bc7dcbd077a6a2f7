#pragma once

#include "editor/document/elements/element_change.h"
#include "editor/undo/elements/element_undo_command.h"
#include "model/elements/table_item.h"

#include <QList>

class Element;

namespace ztc {
class ElementTable;
}

namespace undo_cmds {

/// A cell as a command keeps it, to give it back whole.
struct TableCellCopy
{
    int row = 0;
    int column = 0;
    ztc::TableItem cell;
};

/// The base of the commands that change a table's structure or its cells. Steps act only on targets that are still
/// tables.
class TableUndoCommand : public ElementUndoCommand
{
public:
    explicit TableUndoCommand(Element& element, QUndoCommand* parent = nullptr);
    TableUndoCommand(const Page& page, const QList<Element*>& elements, QUndoCommand* parent = nullptr);

    /// The element's table, or null when it is none.
    static ztc::ElementTable* tableOf(Element& element);
    static const ztc::ElementTable* tableOf(const Element& element);
    static void notify(Element& element, element_change::Kind change, const QVariant& value = {});

protected:
    /// The targets that still exist and are tables.
    QList<Element*> tables() const;
};

} // namespace undo_cmds
