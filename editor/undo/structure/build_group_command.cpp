#include "editor/undo/structure/build_group_command.h"

#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/undo/step_names.h"
#include "editor/undo/structure/cancel_group_command.h"

#include <algorithm>

namespace undo_cmds {

BuildGroupCommand::BuildGroupCommand(Layer& layer, const QList<Element*>& elements, QUndoCommand* parent)
    : LayerUndoCommand(layer, parent)
    , m_zValues(layer.elementManager()->elementsZValues(0, 0))
{
    setText(stepName("Group"));
    QList<Element*> groups;
    for (Element* element : elements) {
        if (!element || element->parent())
            continue;
        if (isGroup(element)) {
            groups.append(element);
            for (const Element* child : element->children())
                m_memberIds.append(child->id());
        } else {
            m_memberIds.append(element->id());
        }
    }
    if (!groups.isEmpty())
        m_ungroup = std::make_unique<CancelGroupCommand>(layer, groups);
}

BuildGroupCommand::~BuildGroupCommand() = default;

void BuildGroupCommand::redo()
{
    if (m_memberIds.isEmpty())
        return;
    Layer* layer = this->layer();
    if (!layer)
        return;
    if (m_ungroup)
        m_ungroup->redo();
    ElementManager& manager = *layer->elementManager();
    QList<Element*> members = manager.elementsByIds(m_memberIds, false);
    std::stable_sort(members.begin(), members.end(),
                     [](const Element* a, const Element* b) { return a->zValue() > b->zValue(); });
    m_layouts.clear();
    for (const Element* member : qAsConst(members))
        m_layouts.record(member);
    if (Element* group = manager.buildGroup(members, m_groupId, true)) {
        m_groupId = group->id();
        fitGroup(group);
        if (selectOnRedo())
            layer->selectionModel()->selectElement(group, true);
    }
    layer->page()->setModified(true);
}

void BuildGroupCommand::undo()
{
    if (m_memberIds.isEmpty())
        return;
    Layer* layer = this->layer();
    if (!layer)
        return;
    ElementManager& manager = *layer->elementManager();
    if (Element* group = manager.elementById(m_groupId, true))
        manager.cancelGroup(group, true);
    m_layouts.restore(*layer);
    if (m_ungroup)
        m_ungroup->undo();
    manager.setElementsZValues(m_zValues, 0, 0);
    restorePageModified(*layer->page());
}

} // namespace undo_cmds
