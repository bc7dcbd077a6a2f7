#include "editor/undo/structure/layer_move_to_command.h"

#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/triggers/trigger_manager.h"
#include "editor/undo/layers/group_layouts.h"
#include "editor/undo/layers/remove_elements_command.h"
#include "editor/undo/pages/layer_list_commands.h"
#include "editor/undo/step_names.h"
#include "editor/undo/structure/add_elements_command.h"
#include "editor/undo/structure/cancel_group_command.h"
#include "editor/undo/structure/z_order_commands.h"

namespace undo_cmds {

namespace {

constexpr char kSummaryControlType[] = "summaryControl";
// A group is dissolved rather than left with fewer members than this.
constexpr int kLeastMembers = 2;

/// Enters the element's triggers, and its members', in the page's index again. Taking away the original of a copy
/// with the same id takes the shared trigger ids out of it.
void indexTriggers(Page& page, Element& element)
{
    TriggerManager* triggers = page.triggerManager();
    if (!triggers)
        return;
    triggers->addTriggers(element.model());
    if (element.isType(kSummaryControlType))
        return;
    for (Element* child : element.children())
        triggers->addTriggers(child->model());
}

} // namespace

LayerMoveToCommand::LayerMoveToCommand(Element& element, Element& target, QUndoCommand* parent)
    : LayerUndoCommand(*element.layer(), parent)
    , m_elementId(element.id())
    , m_targetLayerId(target.layer()->id())
    , m_targetId(target.id())
{
    setText(stepName("Arrange"));
}

LayerMoveToCommand::LayerMoveToCommand(Element& element, Layer& layer, bool toBottom, QUndoCommand* parent)
    : LayerUndoCommand(*element.layer(), parent)
    , m_elementId(element.id())
    , m_targetLayerId(layer.id())
    , m_toBottom(toBottom)
{
    setText(stepName("Arrange"));
}

LayerMoveToCommand::~LayerMoveToCommand() = default;

Element* LayerMoveToCommand::movedElement(Layer& source, Layer& destination) const
{
    Layer& where = &source != &destination ? destination : source;
    return where.elementManager()->elementById(m_elementId, true);
}

void LayerMoveToCommand::run(QUndoCommand* step)
{
    if (auto* layerStep = dynamic_cast<LayerUndoCommand*>(step))
        layerStep->setRecountsEffects(false);
    step->redo();
    m_steps.emplace_back(step);
}

void LayerMoveToCommand::redo()
{
    Layer* source = layer();
    Page* page = source ? source->page() : nullptr;
    Layer* destination = page ? page->layerById(m_targetLayerId) : nullptr;
    if (!destination)
        return;

    if (m_steps.empty()) {
        if (m_elementId == m_targetId)
            return;
        Element* moved = source->elementManager()->elementById(m_elementId, true);
        Element* target = m_targetId != 0 ? destination->elementManager()->elementById(m_targetId, true) : nullptr;
        // A group dropped on one of its own members stays where it is, as one dropped on itself.
        if (!moved || (target && target->parent() == moved))
            return;
        // Groups hold elements one level deep: a group dropped on a member goes above that member's group.
        if (target && isGroup(moved) && isGroup(target->parent()))
            target = target->parent();
        if (source == destination)
            planInLayer(*source, *moved, target);
        else
            planToOtherLayer(*page, *source, *destination, *moved, target);
    } else {
        for (const auto& step : m_steps)
            step->redo();
    }

    if (Element* moved = movedElement(*source, *destination)) {
        moved->layer()->selectionModel()->selectElement(moved, true);
        indexTriggers(*page, *moved);
    }
    recountEffects(*page);
    page->setModified(true);
}

void LayerMoveToCommand::planInLayer(Layer& layer, Element& moved, Element* target)
{
    Element* oldGroup = moved.parent();
    const bool targetInOldGroup = target && oldGroup && target->parent() == oldGroup;
    if (isGroup(oldGroup) && !targetInOldGroup)
        run(new LayerTakeFromGroupCommand(layer, moved, *oldGroup));

    if (target && target != &moved) {
        if (!target->parent() || target->parent() == oldGroup || !isGroup(target->parent()))
            run(new LayerZMoveUpToCommand(layer, moved, *target));
        else
            run(new LayerMoveToGroupCommand(layer, moved, *target));
    } else {
        const ZMove move = m_toBottom ? ZMove::ToBottom : ZMove::ToTop;
        run(new LayerZMoveElementsCommand(layer, {&moved}, static_cast<int>(move)));
    }

    if (isGroup(oldGroup) && !targetInOldGroup && oldGroup->childCount() < kLeastMembers)
        run(new CancelGroupCommand(layer, {oldGroup}));
}

void LayerMoveToCommand::planToOtherLayer(Page& page, Layer& source, Layer& destination, Element& moved,
                                          Element* target)
{
    Element* oldGroup = moved.parent();
    const bool targetInOldGroup = target && oldGroup && target->parent() == oldGroup;
    // The moved member still counts: a group of two would be left with one.
    if (isGroup(oldGroup) && !targetInOldGroup && oldGroup->childCount() < kLeastMembers + 1)
        run(new CancelGroupCommand(source, {oldGroup}));

    run(new SetCurrentLayerCommand(page, destination.id()));

    auto* add = new AddElementsCommand(destination, {{m_elementId, moved.model()->Clone(), 0}});
    add->setSelectOnRedo(false);
    run(add);

    Element* copy = destination.elementManager()->elementById(m_elementId, false);
    if (target && copy) {
        if (isGroup(target->parent()))
            run(new LayerMoveToGroupCommand(destination, *copy, *target));
        else
            run(new LayerZMoveUpToCommand(destination, *copy, *target));
    }
    run(new RemoveElementsCommand(source, {&moved}));
}

void LayerMoveToCommand::undo()
{
    Page* page = this->page();
    if (!page)
        return;
    for (auto step = m_steps.rbegin(); step != m_steps.rend(); ++step)
        (*step)->undo();
    Layer* source = layer();
    if (Element* moved = source ? source->elementManager()->elementById(m_elementId, true) : nullptr)
        indexTriggers(*page, *moved);
    recountEffects(*page);
    restorePageModified(*page);
}

} // namespace undo_cmds
