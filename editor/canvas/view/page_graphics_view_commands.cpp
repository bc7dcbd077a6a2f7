// The commands on the selected elements: deleting, stacking, locking, hiding, grouping, radio groups, the layer's
// drag-and-drop exercise and snapshots of elements.

#include "base/util.h"
#include "base/widgets/messagebox.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/states/state.h"
#include "editor/document/states/state_util.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/layer_item.h"
#include "editor/services/bi_data_reporter.h"
#include "editor/undo/element_values.h"
#include "editor/undo/exercises/edit_exercise_command.h"
#include "editor/undo/exercises/radio_group_commands.h"
#include "editor/undo/layers/remove_elements_command.h"
#include "editor/undo/states/state_commands.h"
#include "editor/undo/structure/build_group_command.h"
#include "editor/undo/structure/cancel_group_command.h"
#include "editor/undo/structure/z_order_commands.h"
#include "editor/undo/undo_stack.h"

#include <QHash>

#include <algorithm>
#include <memory>

namespace {

const QString kRadioGroupEventCode = QStringLiteral("6003");
// The value with which an empty exercise is made, as dismissing one leaves it.
constexpr int kEmptyExerciseId = 1;

QList<Element*> ofType(const QList<Element*>& elements, const char* type)
{
    QList<Element*> result;
    std::copy_if(elements.begin(), elements.end(), std::back_inserter(result),
                 [type](const Element* element) { return element->isType(type); });
    return result;
}

/// While a state is edited, its element stays selected only to stand for the state; edits reach the state's elements.
QList<Element*> withoutEditedOwner(QList<Element*> elements)
{
    elements.erase(std::remove_if(elements.begin(), elements.end(), state_util::isEditingStateOf), elements.end());
    return elements;
}

} // namespace

bool sortElementsByZValue(const Element* a, const Element* b)
{
    return a->zValue() < b->zValue();
}

PageGraphicsView::Removal PageGraphicsView::removalOf(const QList<Element*>& elements)
{
    // Each group is judged by its own selected members: all of them take the group along, all but one dissolve it.
    QHash<Element*, QList<Element*>> byGroup;
    for (Element* element : elements) {
        if (Element* group = element->parent())
            byGroup[group].append(element);
    }
    Removal removal;
    for (Element* element : elements) {
        Element* group = element->parent();
        if (!group) {
            removal.elements.append(element);
            continue;
        }
        const int selected = byGroup.value(group).size();
        if (selected == group->childCount()) {
            if (!removal.elements.contains(group))
                removal.elements.append(group);
            continue;
        }
        if (selected == group->childCount() - 1 && !removal.groupsToDissolve.contains(group))
            removal.groupsToDissolve.append(group);
        removal.elements.append(element);
    }
    return removal;
}

QUndoCommand* PageGraphicsView::removalCommand(Layer& layer, const Removal& removal)
{
    if (removal.groupsToDissolve.isEmpty())
        return new undo_cmds::RemoveElementsCommand(layer, removal.elements);
    return new undo_cmds::CancelAndRemoveGroupCommand(layer, removal.groupsToDissolve, removal.elements);
}

bool PageGraphicsView::del()
{
    Layer* layer = currentLayer();
    if (!isEditable() || !layer)
        return false;
    const QList<Element*> elements = layer->selectionModel()->unlockedSelectedElements();
    if (elements.isEmpty())
        return false;
    if (State* edited = layer->page()->currentEditState()) {
        QUndoCommand* command = stateRemovalCommand(*edited, elements);
        if (!command)
            return false;
        undo_stack::yield(this, &PageGraphicsView::undoCommandYielded, command);
        return true;
    }
    undo_stack::yield(this, &PageGraphicsView::undoCommandYielded, removalCommand(*layer, removalOf(elements)));
    return true;
}

QUndoCommand* PageGraphicsView::stateRemovalCommand(State& edited, const QList<Element*>& elements)
{
    auto command = std::make_unique<undo_cmds::RemoveStateElementsCommand>(&edited);
    return command->remove(elements) ? command.release() : nullptr;
}

void PageGraphicsView::zMove(int kind)
{
    Layer* layer = currentLayer();
    if (!isEditable() || !layer)
        return;
    if (kind < 0 || kind > static_cast<int>(undo_cmds::ZMove::ToBottom))
        return;
    // While a state is edited, its elements move among themselves; the element that stands for it stays put.
    if (State* edited = layer->page()->currentEditState()) {
        auto command = std::make_unique<undo_cmds::ZMoveStateElementsCommand>(edited, kind);
        if (command->move(layer->selectionModel()->unlockedSelectedElements()))
            undo_stack::yield(this, &PageGraphicsView::undoCommandYielded, command.release());
        return;
    }
    const QList<Element*> elements = layer->selectionModel()->selectedElements();
    const ElementManager* manager = layer->elementManager();
    // Indexed by the kind.
    const bool allowed[] = {manager->zCanMoveUp(elements), manager->zCanMoveDown(elements),
                            manager->zCanMoveToTop(elements), manager->zCanMoveToBottom(elements)};
    const bool possible = allowed[kind];
    if (possible)
        undo_stack::yield(this, &PageGraphicsView::undoCommandYielded,
                          new undo_cmds::LayerZMoveElementsCommand(*layer, elements, kind));
}

void PageGraphicsView::setElementsLockState(bool locked)
{
    Layer* layer = currentLayer();
    Page* shown = page();
    if (!layer || !shown)
        return;
    const QList<Element*> elements = withoutEditedOwner(layer->selectionModel()->selectedElements());
    if (!elements.isEmpty())
        undo_stack::push(new undo_cmds::ChangeElementLockedCommand(*shown, elements, locked));
}

void PageGraphicsView::hideElements()
{
    Layer* layer = currentLayer();
    Page* shown = page();
    if (!layer || !shown)
        return;
    const QList<Element*> elements = withoutEditedOwner(layer->selectionModel()->selectedElements());
    if (!elements.isEmpty())
        undo_stack::push(new undo_cmds::HideElementsCommand(*shown, elements));
}

void PageGraphicsView::buildGroup()
{
    Layer* layer = currentLayer();
    if (!isEditable() || !layer)
        return;
    const QList<Element*> elements = layer->selectionModel()->selectedElements();
    if (elements.size() < 2)
        return;
    // Elements with states are not grouped, nor the elements of a state, which stand in no group.
    if (layer->page()->isEditState()
        || std::any_of(elements.begin(), elements.end(), [](const Element* e) { return e->defaultState() != nullptr; }))
        return;
    undo_stack::yield(this, &PageGraphicsView::undoCommandYielded, new undo_cmds::BuildGroupCommand(*layer, elements));
}

void PageGraphicsView::cancelGroup()
{
    Layer* layer = currentLayer();
    if (!isEditable() || !layer)
        return;
    const QList<Element*> groups = ofType(layer->selectionModel()->selectedElements(), "group");
    if (!groups.isEmpty())
        undo_stack::yield(this, &PageGraphicsView::undoCommandYielded,
                          new undo_cmds::CancelGroupCommand(*layer, groups));
}

void PageGraphicsView::buildRadioGroup()
{
    Layer* layer = currentLayer();
    if (!isEditable() || !layer)
        return;
    const QList<Element*> selected = layer->selectionModel()->selectedElements();
    const QList<Element*> radios = ofType(selected, "radioButton");
    if (selected.size() < 2 || radios.size() < 2)
        return;
    undo_stack::yield(this, &PageGraphicsView::undoCommandYielded,
                      new undo_cmds::BuildRadioGroupCommand(*layer, radios));
    BIDataReporter::setEditorBIData("insert_radio_singlechoice_group", kRadioGroupEventCode, QString(), QString());
}

void PageGraphicsView::cancelRadioGroup()
{
    Layer* layer = currentLayer();
    if (!isEditable() || !layer)
        return;
    const QList<Element*> radios = ofType(layer->selectionModel()->selectedElements(), "radioButton");
    if (radios.isEmpty())
        return;
    undo_stack::yield(this, &PageGraphicsView::undoCommandYielded,
                      new undo_cmds::CancelRadioGroupCommand(*layer, radios));
    BIDataReporter::setEditorBIData("insert_radio_singlechoice_ungroup", kRadioGroupEventCode, QString(), QString());
}

void PageGraphicsView::editDragDropExercise()
{
    if (Layer* layer = currentLayer(); layer && isEditable())
        emit dragDropExerciseEditRequested(layer);
}

void PageGraphicsView::setDragDropExercise(const ztc::DragDropExercise& exercise)
{
    if (Layer* layer = currentLayer(); layer && isEditable())
        undo_stack::yield(this, &PageGraphicsView::undoCommandYielded,
                          new undo_cmds::EditExerciseCommand(*layer, exercise, true));
}

void PageGraphicsView::delDragDropExercise()
{
    Layer* layer = currentLayer();
    if (!layer || !isEditable())
        return;
    const auto answer =
        ztcb::Messagebox::warning(this, tr("dismiss"), tr("Are you sure to dismiss this drag drop exercise?"),
                                  QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
    if (answer == QMessageBox::Ok)
        setDragDropExercise(ztc::DragDropExercise(kEmptyExerciseId));
    m_highlightedExerciseIds.clear();
    if (Page* shown = page())
        shown->selectionModel()->highlightElements({});
}

QPixmap PageGraphicsView::grabElementsSnapshot(const QList<Element*>& elements)
{
    LayerItem* layerItem = currentLayerItem();
    if (elements.isEmpty() || !layerItem)
        return QPixmap();
    beginToGrabSnapshot();
    QList<ElementItem*> hidden;
    for (ElementItem* item : layerItem->allElementItems()) {
        const Element* element = item->element();
        if (elements.contains(const_cast<Element*>(element)) || elements.contains(element->parent())
            || !item->isVisible())
            continue;
        item->hide();
        hidden.append(item);
    }
    QList<QRectF> rects;
    for (const Element* element : elements)
        rects.append(QRectF(element->rect()));
    const QRectF bounds = ztcb::util::boundingRect(rects);
    const QRect area(mapFromScene(bounds.topLeft()), mapFromScene(bounds.bottomRight()));
    const QPixmap snapshot = viewport()->grab(area);
    for (ElementItem* item : qAsConst(hidden))
        item->show();
    endGrabSnapshot();
    return snapshot;
}
