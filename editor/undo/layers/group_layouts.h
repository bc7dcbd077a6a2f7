#pragma once

#include "editor/document/id.h"
#include "model/element.h"
#include "model/properties/property_layout.h"

#include <QList>

class Element;
class Layer;

namespace undo_cmds {

/// The layouts of groups and their members as they were before a command changed who belongs to which group, so
/// that undo puts them back exactly rather than fitting the groups again.
class GroupLayouts
{
public:
    void clear() { m_entries.clear(); }
    /// Records the element and its members; an element recorded before keeps its first record. Null is ignored.
    void record(const Element* element);
    /// Writes every record back onto the element of its id in the layer and announces the change.
    void restore(Layer& layer) const;

private:
    struct Entry
    {
        Id id;
        ztc::PropertyLayout layout;
        ztc::LayoutPercent percent;
    };
    void recordOne(const Element& element);

    QList<Entry> m_entries;
};

/// Whether the element is a group, rather than another element with members.
bool isGroup(const Element* element);

/// Fits a group around its members and announces the change to the views. Anything but a group is left alone.
void fitGroup(Element* group);

} // namespace undo_cmds
