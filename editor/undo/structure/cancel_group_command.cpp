#include "editor/undo/structure/cancel_group_command.h"

#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/undo/layers/remove_elements_command.h"
#include "editor/undo/step_names.h"

namespace undo_cmds {

CancelGroupCommand::CancelGroupCommand(Layer& layer, const QList<Element*>& elements, QUndoCommand* parent)
    : LayerUndoCommand(layer, parent)
    , m_zValues(layer.elementManager()->elementsZValues(0, 0))
{
    setText(stepName("Ungroup"));
    for (const Element* element : elements) {
        if (!isGroup(element))
            continue;
        m_groupIds.append(element->id());
        for (const Element* child : element->children())
            m_memberships.append({element->id(), child->id()});
    }
}

CancelGroupCommand::~CancelGroupCommand() = default;

void CancelGroupCommand::redo()
{
    Layer* layer = this->layer();
    if (!layer)
        return;
    ElementManager& manager = *layer->elementManager();
    const QList<Element*> groups = manager.elementsByIds(m_groupIds, true);
    m_layouts.clear();
    for (Element* group : groups) {
        m_layouts.record(group);
        manager.cancelGroup(group, false);
    }
    if (!m_removal) {
        m_removal = std::make_unique<RemoveElementsCommand>(*layer, groups);
        m_removal->setRecountsEffects(recountsEffects());
    }
    m_removal->redo();
    layer->page()->setModified(true);
}

void CancelGroupCommand::undo()
{
    Layer* layer = this->layer();
    if (!layer)
        return;
    ElementManager& manager = *layer->elementManager();
    if (m_removal)
        m_removal->undo();
    for (const Id groupId : qAsConst(m_groupIds)) {
        Element* group = manager.elementById(groupId, true);
        if (!group)
            continue;
        for (const auto& [owner, memberId] : qAsConst(m_memberships)) {
            if (owner != groupId)
                continue;
            if (Element* member = manager.elementById(memberId, true))
                manager.moveToGroup(member, group, true);
        }
    }
    manager.setElementsZValues(m_zValues, 0, 0);
    m_layouts.restore(*layer);
    restorePageModified(*layer->page());
}

CancelAndRemoveGroupCommand::CancelAndRemoveGroupCommand(Layer& layer, const QList<Element*>& groups,
                                                         const QList<Element*>& elements, QUndoCommand* parent)
    : LayerUndoCommand(layer, parent)
    , m_ungroup(std::make_unique<CancelGroupCommand>(layer, groups))
    , m_removal(std::make_unique<RemoveElementsCommand>(layer, elements))
{
    setText(stepName("Delete"));
    // The removal recounts the effects, once for both.
    m_ungroup->setRecountsEffects(false);
}

CancelAndRemoveGroupCommand::~CancelAndRemoveGroupCommand() = default;

void CancelAndRemoveGroupCommand::redo()
{
    m_ungroup->redo();
    m_removal->redo();
}

void CancelAndRemoveGroupCommand::undo()
{
    m_removal->undo();
    m_ungroup->undo();
}

} // namespace undo_cmds
