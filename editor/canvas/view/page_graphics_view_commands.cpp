// The commands on the selected elements, which SelectionCommands builds: deleting, stacking, locking, hiding,
// grouping, radio groups and the layer's drag-and-drop exercise; and snapshots of elements.

#include "base/util.h"
#include "base/widgets/messagebox.h"
#include "editor/canvas/view/canvas_input.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/canvas/view/selection_commands.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/services/bi_data_reporter.h"
#include "editor/undo/undo_stack.h"

namespace {

// Both radio-group reports carry this code; only the event name beside it tells grouping from
// ungrouping.
const QString kRadioGroupEventCode = QStringLiteral("6003");

} // namespace

// A strict less-than, as the standard sorting algorithms require: two elements with equal z values
// count as equivalent, and neither comes before the other. Both pointers must be valid.
bool sortElementsByZValue(const Element* a, const Element* b)
{
    return a->zValue() < b->zValue();
}

// The common gate of most commands below: without an editable view and a current layer there is no
// builder, and the callers then do nothing. It is built anew on each call, so it works on the
// layer that is current at that moment.
std::optional<SelectionCommands> PageGraphicsView::selectionCommands() const
{
    const Layer* layer = currentLayer();
    if (!isEditable() || !layer)
        return std::nullopt;
    return SelectionCommands(*layer);
}

bool PageGraphicsView::canDelete() const
{
    // Builds the delete command only to see whether there is one, and drops it unexecuted. The
    // question and del() thus share one rule and cannot disagree, as long as building a command
    // changes nothing by itself.
    const auto commands = selectionCommands();
    return commands && commands->removeSelected() != nullptr;
}

bool PageGraphicsView::del()
{
    const auto commands = selectionCommands();
    // yieldCommand() answers false for a null command, so an empty result of the builder also
    // makes del() return false.
    return commands && yieldCommand(commands->removeSelected());
}

bool PageGraphicsView::canZMove(int kind) const
{
    // The same trial build as in canDelete(), with the kind handed on as zMove() would hand it.
    const auto commands = selectionCommands();
    return commands && commands->zMove(kind) != nullptr;
}

void PageGraphicsView::zMove(int kind)
{
    if (const auto commands = selectionCommands())
        yieldCommand(commands->zMove(kind));
}

// Does not go through selectionCommands(): locking and hiding need a layer and a page but do not
// ask isEditable(), and they push straight onto the undo stack instead of yielding through the
// signal.
void PageGraphicsView::setElementsLockState(bool locked)
{
    const Layer* layer = currentLayer();
    if (!layer || !page())
        return;
    // Built before any editing is ended, so that a call with nothing to lock or unlock leaves the
    // edit in progress alone.
    std::unique_ptr<QUndoCommand> command = SelectionCommands(*layer).setLocked(locked);
    if (!command)
        return;
    // A locked element takes no edits: the chosen element being edited ends its editing first, so that what was typed
    // becomes a step of its own and the lock's undo finds the text as the lock left it.
    if (locked && m_editingItem && m_editingItem->element()->isSelected())
        leaveEditMode();
    undo_stack::push(command.release());
}

void PageGraphicsView::hideElements()
{
    const Layer* layer = currentLayer();
    if (!layer || !page())
        return;
    if (std::unique_ptr<QUndoCommand> command = SelectionCommands(*layer).hide())
        undo_stack::push(command.release());
}

void PageGraphicsView::buildGroup()
{
    if (const auto commands = selectionCommands())
        yieldCommand(commands->buildGroup());
}

bool PageGraphicsView::canBuildGroup() const
{
    const auto commands = selectionCommands();
    return commands && commands->buildGroup() != nullptr;
}

void PageGraphicsView::cancelGroup()
{
    if (const auto commands = selectionCommands())
        yieldCommand(commands->cancelGroup());
}

void PageGraphicsView::buildRadioGroup()
{
    // The report is sent only when a command was really yielded; a selection that makes no radio
    // group is not counted.
    if (const auto commands = selectionCommands(); commands && yieldCommand(commands->buildRadioGroup()))
        BIDataReporter::setEditorBIData("insert_radio_singlechoice_group", kRadioGroupEventCode, QString(), QString());
}

void PageGraphicsView::cancelRadioGroup()
{
    if (const auto commands = selectionCommands(); commands && yieldCommand(commands->cancelRadioGroup()))
        BIDataReporter::setEditorBIData("insert_radio_singlechoice_ungroup", kRadioGroupEventCode, QString(),
                                        QString());
}

void PageGraphicsView::editDragDropExercise()
{
    if (const Layer* layer = currentLayer(); layer && isEditable())
        emit dragDropExerciseEditRequested(layer);
}

void PageGraphicsView::delDragDropExercise()
{
    const auto commands = selectionCommands();
    if (!commands)
        return;
    const auto answer =
        ztcb::Messagebox::warning(this, tr("dismiss"), tr("Are you sure to dismiss this drag drop exercise?"),
                                  QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
    // Only Ok yields the command, but the highlight below is cleared after either answer.
    if (answer == QMessageBox::Ok)
        yieldCommand(commands->dismissExercise());
    m_input->clearExerciseHighlight();
}

// Hides everything that is not asked for, grabs the viewport and then shows it again. The picture
// is therefore in viewport pixels and follows the current zoom and scroll position.
QPixmap PageGraphicsView::grabElementsSnapshot(const QList<const Element*>& elements)
{
    LayerItem* layerItem = currentLayerItem();
    if (elements.isEmpty() || !layerItem)
        return QPixmap();
    beginToGrabSnapshot();
    pageScene()->setEditorMarksShown(false);
    QList<ElementItem*> hidden;
    for (ElementItem* item : layerItem->allElementItems()) {
        const Element* element = item->element();
        // Children of a requested group stay visible with it, though only the direct parent is
        // looked at. Items that are already invisible are left out of the list, or the restoring
        // loop would reveal them.
        if (elements.contains(element) || elements.contains(element->parent()) || !item->isVisible())
            continue;
        item->hide();
        hidden.append(item);
    }
    QList<QRectF> rects;
    for (const Element* element : elements)
        rects.append(QRectF(element->rect()));
    const QRectF bounds = ztcb::util::boundingRect(rects);
    // Mapping both corners applies the view's transform: where it doubles sizes, bounds of 100 x
    // 50 become an area of about 200 x 100 pixels.
    const QRect area(mapFromScene(bounds.topLeft()), mapFromScene(bounds.bottomRight()));
    const QPixmap snapshot = viewport()->grab(area);
    for (ElementItem* item : qAsConst(hidden))
        item->show();
    pageScene()->setEditorMarksShown(true);
    endGrabSnapshot();
    return snapshot;
}
