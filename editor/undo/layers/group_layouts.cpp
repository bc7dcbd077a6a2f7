/*
 * Records the layouts of elements and their direct members, writes them back by id, and fits
 * groups around their members. A command calls record before it changes the membership and restore
 * when it is undone. Both restore and fitGroup tell the views of each element they handle.
 */
#include "editor/undo/layers/group_layouts.h"

#include "editor/document/element_manager/element_util.h"
#include "editor/document/element_manager/group_geometry.h"
#include "editor/document/elements/element.h"

#include <algorithm>

namespace undo_cmds {

namespace {

constexpr char kGroupType[] = "group";

void announce(Element& element)
{
    element.notifyChanged(element_change::Refresh);
}

} // namespace

void GroupLayouts::record(const Element* element)
{
    if (!element)
        return;
    recordOne(*element);
    // Goes one level down only; the members of a group inside this one need a record call of their
    // own.
    for (const Element* child : element->children())
        recordOne(*child);
}

void GroupLayouts::recordOne(const Element& element)
{
    const Id id = element.id();
    // The first record wins. If element 4 was recorded before a group was fitted, recording it
    // again afterwards leaves the earlier layout in place.
    if (std::any_of(m_entries.cbegin(), m_entries.cend(), [id](const Entry& entry) { return entry.id == id; }))
        return;
    m_entries.append({id, element.model()->GetLayout(), element.model()->GetLayoutPercent()});
}

void GroupLayouts::restore(Layer& layer) const
{
    for (const Entry& entry : m_entries) {
        Element* element = element_util::elementInLayerById(&layer, entry.id);
        if (!element)
            continue;
        element->model()->GetLayout() = entry.layout;
        element->model()->SetLayoutPercent(entry.percent);
        announce(*element);
    }
}

bool isGroup(const Element* element)
{
    return element && element->isType(kGroupType);
}

void fitGroup(Element* group)
{
    if (!isGroup(group))
        return;
    group_geometry::fitGroup(*group);
    announce(*group);
    // Members are announced along with the group, since views draw them as elements of their own.
    for (Element* child : group->children())
        announce(*child);
}

} // namespace undo_cmds
