/*
 * Records the ids and modified flags of the elements a command works on, and finds the live
 * elements again for each step. Lookups go from the courseware to the page, its layer and an index
 * of elements by id, and a missing link gives null or an empty result. Derived commands ask for
 * elements(), or for indexedElements() when they hold lists by position, and call
 * restoreModifiedFlags() after the writes of an undo.
 */
#include "editor/undo/elements/element_undo_command.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/undo/for_command.h"

namespace undo_cmds {

ElementUndoCommand::ElementUndoCommand(ElementCommandKind kind, Element& element, QUndoCommand* parent)
    : UndoCommand(*element.courseware(), parent)
    , m_kind(kind)
{
    if (const Page* page = element.page()) {
        m_pageId = page->id();
        m_pageFlag = recordFlag(page->isModified());
    }
    if (const Layer* layer = element.layer())
        m_layerId = layer->id();
    record(element);
}

ElementUndoCommand::ElementUndoCommand(ElementCommandKind kind, const Page& page, const QList<Element*>& elements,
                                       QUndoCommand* parent)
    : UndoCommand(forCommand(*page.courseware()), parent)
    , m_kind(kind)
    , m_pageId(page.id())
    , m_pageFlag(recordFlag(page.isModified()))
{
    // The first element's layer stands for all of them: an element on another layer would not be
    // found again.
    if (!elements.isEmpty() && elements.first() && elements.first()->layer())
        m_layerId = elements.first()->layer()->id();
    // Skipping a null moves the later positions: [A, null, B] is recorded as A at 0 and B at 1.
    for (const Element* element : elements) {
        if (element)
            record(*element);
    }
}

// The two lists grow together, so one index serves an id and its flag.
void ElementUndoCommand::record(const Element& element)
{
    m_ids.append(element.id());
    m_elementFlags.append(recordFlag(element.isModified()));
}

Page* ElementUndoCommand::page() const
{
    Courseware* document = courseware();
    return document ? document->pageById(m_pageId) : nullptr;
}

Layer* ElementUndoCommand::layer() const
{
    Page* target = page();
    return target ? target->layerById(m_layerId) : nullptr;
}

QHash<Id, Element*> ElementUndoCommand::layerElements() const
{
    QHash<Id, Element*> byId;
    Layer* target = layer();
    if (!target)
        return byId;
    // The first element of an id wins, as in a search from the start.
    const auto add = [&byId](Element* element) {
        if (!byId.contains(element->id()))
            byId.insert(element->id(), element);
    };
    for (Element* element : target->elementManager()->allElements()) {
        add(element);
        // Members of states are nobody's children, and only an element with a default state shows them.
        if (element->defaultStateName().isEmpty())
            continue;
        for (Element* member : element->allStatesElements())
            add(member);
    }
    return byId;
}

// A missing element leaves a gap in the positions: with ids 5, 6 and 7 recorded and 6 deleted, the
// result holds element 5 at 0 and element 7 at 2.
QList<QPair<int, Element*>> ElementUndoCommand::indexedElements() const
{
    QList<QPair<int, Element*>> found;
    if (m_ids.isEmpty())
        return found;
    const QHash<Id, Element*> byId = layerElements();
    for (int i = 0; i < m_ids.size(); ++i) {
        if (Element* element = byId.value(m_ids.at(i)))
            found.append({i, element});
    }
    return found;
}

// Positions in this list shift when an element is missing, so it must not be paired with lists
// kept by recorded position.
QList<Element*> ElementUndoCommand::elements() const
{
    QList<Element*> found;
    for (const auto& entry : indexedElements())
        found.append(entry.second);
    return found;
}

void ElementUndoCommand::restoreModifiedFlags()
{
    Page* target = page();
    if (!target)
        return;
    // One index is built for the whole loop, and elements that are gone are passed over.
    const QHash<Id, Element*> byId = layerElements();
    for (int i = 0; i < m_ids.size(); ++i) {
        if (Element* element = byId.value(m_ids.at(i)))
            element->setModified(flagToRestore(m_elementFlags.at(i)));
    }
    restoreModified(*target, m_pageFlag);
}

} // namespace undo_cmds
