#pragma once

#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/undo/change_value_command.h"
#include "editor/undo/elements/element_undo_command.h"

#include <QString>

/// The values of an element that commands swap, each a property of ChangeValueCommand. Elements are found anywhere
/// on the page: in groups and among the members of states too.
namespace undo_cmds {

/// The frame of an element value command: one of the element command family, of the given kind, which records the
/// targets' modified flags with the page's.
template <ElementCommandKind Kind>
class ElementValueFrame : public ElementUndoCommand
{
public:
    ElementValueFrame(Page& page, const QList<Element*>& elements, QUndoCommand* parent)
        : ElementUndoCommand(Kind, page, elements, parent)
    {}
};

template <ElementCommandKind Kind>
struct ElementValue
{
    using Target = Element;
    using Frame = ElementValueFrame<Kind>;
    static Element* find(Page& page, Id id) { return element_util::elementInPageById(&page, id); }
};

struct ElementName : ElementValue<ElementCommandKind::Name>
{
    using Value = QString;
    static QString get(const Element& element) { return element.name(); }
    static void set(Element& element, const QString& name) { element.setName(name, true); }
    static const char* name(const QString&) { return "Rename"; }
};

/// The element's own flag; a hidden group hides its members without changing theirs.
template <ElementCommandKind Kind>
struct ElementVisibility : ElementValue<Kind>
{
    using Value = bool;
    static bool get(const Element& element) { return element.model()->IsVisible(); }
    static void set(Element& element, bool visible) { element.setVisible(visible); }
    static const char* name(bool visible) { return visible ? "Show" : "Hide"; }
};

using ElementVisible = ElementVisibility<ElementCommandKind::Visible>;
/// Hiding counts among the property changes for the builders that read the kind.
using ElementHidden = ElementVisibility<ElementCommandKind::Properties>;

/// The element's own flag, not the lock that it takes from a locked group.
struct ElementLocked : ElementValue<ElementCommandKind::Locked>
{
    using Value = bool;
    static bool get(const Element& element) { return element.model()->IsLocked(); }
    static void set(Element& element, bool locked) { element.setLocked(locked); }
    static const char* name(bool locked) { return locked ? "Lock" : "Unlock"; }
};

using ChangeElementNameCommand = ChangeValueCommand<ElementName>;
using ChangeElementVisibleCommand = ChangeValueCommand<ElementVisible>;
using ChangeElementLockedCommand = ChangeValueCommand<ElementLocked>;

/// Hides the elements; undo gives each its own visibility back.
class HideElementsCommand : public ChangeValueCommand<ElementHidden>
{
public:
    HideElementsCommand(Page& page, const QList<Element*>& elements, QUndoCommand* parent = nullptr)
        : ChangeValueCommand(page, elements, false, parent)
    {}
};

} // namespace undo_cmds
