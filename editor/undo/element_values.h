#pragma once

#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/undo/change_value_command.h"

#include <QString>

/// The values of an element that commands swap, each a property of ChangeValueCommand. Elements are found anywhere
/// on the page: in groups and among the members of states too.
namespace undo_cmds {

struct ElementValue
{
    using Target = Element;
    static Element* find(const Page& page, Id id)
    {
        return element_util::elementInPageById(const_cast<Page*>(&page), id);
    }
};

struct ElementName : ElementValue
{
    using Value = QString;
    static QString get(const Element& element) { return element.name(); }
    static void set(Element& element, const QString& name) { element.setName(name, true); }
};

/// The element's own flag; a hidden group hides its members without changing theirs.
struct ElementVisible : ElementValue
{
    using Value = bool;
    static bool get(const Element& element) { return element.model()->IsVisible(); }
    static void set(Element& element, bool visible) { element.setVisible(visible); }
};

/// The element's own flag, not the lock that it takes from a locked group.
struct ElementLocked : ElementValue
{
    using Value = bool;
    static bool get(const Element& element) { return element.model()->IsLocked(); }
    static void set(Element& element, bool locked) { element.setLocked(locked); }
};

using ChangeElementNameCommand = ChangeValueCommand<ElementName>;
using ChangeElementVisibleCommand = ChangeValueCommand<ElementVisible>;
using ChangeElementLockedCommand = ChangeValueCommand<ElementLocked>;

/// Hides the elements; undo gives each its own visibility back.
class HideElementsCommand : public ChangeElementVisibleCommand
{
public:
    HideElementsCommand(Page& page, const QList<Element*>& elements, QUndoCommand* parent = nullptr)
        : ChangeElementVisibleCommand(page, elements, false, parent)
    {}
};

} // namespace undo_cmds
