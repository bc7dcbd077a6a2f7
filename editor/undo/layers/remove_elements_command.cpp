#include "editor/undo/layers/remove_elements_command.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/triggers/trigger_manager.h"
#include "editor/undo/content_dependencies.h"
#include "editor/undo/step_names.h"
#include "model/element.h"

#include <QSet>

namespace undo_cmds {

namespace {

QList<Element*> withoutNull(QList<Element*> elements)
{
    elements.removeAll(nullptr);
    return elements;
}

/// The element with what goes with it: the members of a group and the elements of its states, which a click selects
/// in its stead.
void appendWithParts(Element* element, QList<Element*>& parts)
{
    parts.append(element);
    parts.append(element->allStatesElements());
    for (Element* child : element->children())
        appendWithParts(child, parts);
}

} // namespace

RemoveElementsCommand::RemoveElementsCommand(Layer& layer, const QList<Element*>& elements, QUndoCommand* parent)
    : LayerUndoCommand(layer, parent)
    , m_record(constParts(withoutNull(elements)), true)
{
    setText(stepName("Delete"));
    for (const Element* element : withoutNull(elements)) {
        m_removals.push_back(
            {element->id(), element->model()->Clone(), element->parent() ? element->parent()->id() : 0});
    }
    if (const Courseware* courseware = layer.courseware())
        m_resources.keep(*courseware, m_record.relatedResources);
}

RemoveElementsCommand::~RemoveElementsCommand() = default;

void RemoveElementsCommand::afterChange(Page& page) const
{
    recountEffects(page);
    if (TriggerManager* triggers = page.triggerManager())
        triggers->announceCasesExpressionsChanged();
}

void RemoveElementsCommand::redo()
{
    Layer* layer = this->layer();
    if (!layer)
        return;
    m_resources.refresh(*layer->courseware());
    ElementManager& manager = *layer->elementManager();
    m_groupLayouts.clear();
    // Unselected together with what goes with them, so that the selection is announced once rather than for each
    // element, and never names what is gone.
    QList<Element*> unselected;
    for (const Removal& removal : m_removals) {
        if (Element* element = manager.elementById(removal.id, true))
            appendWithParts(element, unselected);
    }
    layer->selectionModel()->unselectElements(unselected);
    QSet<Id> groups;
    for (const Removal& removal : m_removals) {
        Element* element = manager.elementById(removal.id, true);
        if (!element)
            continue;
        if (Element* group = element->parent()) {
            m_groupLayouts.record(group);
            groups.insert(group->id());
        }
        manager.removeElement(element);
    }
    for (const Id id : qAsConst(groups))
        fitGroup(manager.elementById(id, true));
    afterChange(*layer->page());
    layer->page()->setModified(true);
}

void RemoveElementsCommand::undo()
{
    Layer* layer = this->layer();
    if (!layer)
        return;
    Courseware& courseware = *layer->courseware();
    ElementManager& manager = *layer->elementManager();
    m_resources.restore(courseware);
    const QList<SharedPage> held = ContentDependencies::makePanelPages(courseware, m_record.relatedPages);
    // Top-level elements first: a group removed together with one of its members brings the member back itself.
    for (const bool members : {false, true}) {
        for (const Removal& removal : m_removals) {
            // A member that came back with its group is there already.
            if ((removal.groupId != 0) != members || manager.elementById(removal.id, true))
                continue;
            Element* group = members ? manager.elementById(removal.groupId, true) : nullptr;
            if (Element* element = manager.addElement(removal.copy->Clone(), group, true))
                element->setModified(true);
        }
    }
    m_groupLayouts.restore(*layer);
    afterChange(*layer->page());
    restorePageModified(*layer->page());
}

} // namespace undo_cmds
