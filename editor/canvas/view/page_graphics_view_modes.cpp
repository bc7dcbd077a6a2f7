// The canvas's editing modes: in-place editing, clipping, the dynamic-panel editor and the context menu; and the
// routing of viewport events and keys to the view's collaborators.

#include "editor/canvas/grips/abstract_transform_item.h"
#include "editor/canvas/grips/transform_grip.h"
#include "editor/canvas/menus/page_context_menu.h"
#include "editor/canvas/view/canvas_clipboard.h"
#include "editor/canvas/view/canvas_input.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/image_element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/states/state.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/scene/page_graphics_scene.h"

#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// These numbers must stay in step with the mouse handling, which compares currentMode() with a
// literal 2 and calls leaveEditMode(1).
enum EditMode { kNormalMode = 0, kTransformMode = 1, kEditingMode = 2 };

} // namespace

bool PageGraphicsView::isEditableInPlace(const Element& element)
{
    // Matched by exact type name. A dynamic panel counts as editable here, although editElement()
    // sends it to its own editor and not into editing on the canvas.
    static const QStringList types = {"text", "table", "dynamicPanel", "widget", "repeatWidget", "inputText"};
    return types.contains(element.type());
}

void PageGraphicsView::editElementItem(ElementItem* item, int previousMode)
{
    // Also covers a null item while nothing is being edited: there is no session to end, so
    // nothing happens.
    if (item == m_editingItem)
        return;
    // Runs before the checks below, so a null, locked or unsuitable item still ends the session in
    // progress. This is how a caller switches editing off without starting another.
    leaveEditMode(previousMode);
    if (!item || item->element()->isLocked() || !isEditableInPlace(*item->element()))
        return;
    m_editingItem = item;
    LayerSelectionModel* selection = currentLayer()->selectionModel();
    // Editing works on one element, so a multiple selection shrinks to it. A selection of one or
    // none is left as it stands.
    if (selection->selectedElements().size() > 1)
        selection->selectElement(item->elementToEdit(), true);
    item->setCurrentMode(kEditingMode);
    // A table's grip is refreshed after the mode has been set, so that it updates against the
    // table in its editing state.
    if (item->element()->isType("table")) {
        if (TransformGrip* grip = getTransformGrip(item))
            grip->onTargetUpdated();
    }
    emit editingChanged();
}

void PageGraphicsView::editElement(int elementId)
{
    LayerItem* layerItem = currentLayerItem();
    if (m_readOnly || !layerItem)
        return;
    ElementItem* item = layerItem->elementItem(elementId);
    // Unlike editElementItem(), this refuses before anything is left: an unknown id, a locked
    // element or an unsuitable type keeps the current session running.
    if (!item || item == m_editingItem || item->element()->isLocked() || !isEditableInPlace(*item->element()))
        return;
    if (item->element()->isType("dynamicPanel")) {
        // The grip may be missing or have no transform item yet, hence both tests before its state
        // is reset.
        if (TransformGrip* grip = getTransformGrip(item); grip && grip->transformItem())
            grip->transformItem()->resetState();
        // A panel never becomes m_editingItem on this path. Whatever was being edited is closed
        // first, then the listener of the signal opens the panel's editor.
        leaveEditMode();
        emit dynamicPanelEditorRequested(item->elementToEdit());
        return;
    }
    editElementItem(item, kNormalMode);
}

void PageGraphicsView::beginToClip(int clipShape)
{
    const Layer* layer = currentLayer();
    if (!isEditable() || !layer)
        return;
    // Locked elements are left out before counting, so an image selected together with a locked
    // shape still gives a list of one and can be clipped.
    const QList<Element*> selected = layer->selectionModel()->unlockedSelectedElementsToEdit();
    if (selected.size() != 1 || !selected.first()->isType("image"))
        return;
    // The type test above is what makes this cast valid. The shape goes onto the element before
    // clip() starts, so the clip begins with the shape already chosen.
    static_cast<ImageElement*>(selected.first())->setClipShape(clipShape);
    currentLayerItem()->clip(selected.first());
}

void PageGraphicsView::executeClip()
{
    if (LayerItem* layerItem = currentLayerItem())
        layerItem->executeClip();
}

bool PageGraphicsView::cancelClip()
{
    // False means either that there is no layer item or that the layer item had nothing to cancel.
    LayerItem* layerItem = currentLayerItem();
    return layerItem && layerItem->cancelClip();
}

void PageGraphicsView::selectAll()
{
    // The selection marks the elements, so it takes them writable, as the page's selection model hands them out.
    Layer* layer = page() ? page()->selectionModel()->currentLayerToEdit() : nullptr;
    if (!layer || !isEditable())
        return;
    // While a state is edited, "all" is what the edit can reach: the state's own elements.
    if (State* edited = layer->page()->currentEditState()) {
        // The selection model is taken from the layer of the state's parent element. The return
        // that follows keeps the selection of the whole layer from running on top of it.
        edited->parentElement()->layer()->selectionModel()->selectElements(edited->elementList(), true);
        return;
    }
    layer->selectionModel()->selectAllElements();
}

void PageGraphicsView::showContextMenu()
{
    LayerItem* layerItem = currentLayerItem();
    if (!layerItem)
        return;
    // The right press that brings the menu has already cancelled the clip it was meant to cancel.
    const bool cancelledByPress = m_input->takeClipCancelledByPress();
    // The flag was fetched into a local beforehand because || skips its right side when
    // cancelClip() succeeds; called in here, the fetch could be missed and the flag kept for a
    // later menu.
    if (layerItem->cancelClip() || cancelledByPress) {
        m_document.clearPageSelection();
        return;
    }
    // Only a lone selected item can replace the canvas menu with its own. With two or more
    // selected, the canvas menu opens whatever each item offers.
    const QList<ElementItem*> selected = layerItem->selectedElementItems();
    if (selected.size() == 1 && selected.first()->hasCustomContextMenu())
        return;
    execContextMenu();
    layerItem->updateDragDropExerciseTip(4);
}

void PageGraphicsView::execContextMenu()
{
    auto* menu = new PageContextMenu(false, this);
    // The menu is allocated anew for each request, and Qt deletes it on closing; without this
    // attribute they would pile up as children of the view.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->exec(QCursor::pos());
}

bool PageGraphicsView::viewportEvent(QEvent* event)
{
    // A view that is not editable skips the routing below, drag and drop included, and behaves as
    // a plain QGraphicsView.
    if (!isEditable())
        return QGraphicsView::viewportEvent(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // For press, double click and move, true from the input handler ends the event here. False
        // lets it go on to the base class, which delivers it to the scene's items.
        if (m_input->viewportMousePressEvent(static_cast<QMouseEvent*>(event)))
            return true;
        break;
    case QEvent::MouseButtonRelease: {
        // The base class sees the release only if the input handler did not take it. The result is
        // kept in a local so that the step below is closed after both have run.
        const bool handled =
            m_input->viewportMouseReleaseEvent(static_cast<QMouseEvent*>(event)) || QGraphicsView::viewportEvent(event);
        // Copies of an Alt-drag whose move reported nothing are a step of their own.
        yieldStep(nullptr);
        return handled;
    }
    case QEvent::MouseButtonDblClick:
        if (m_input->viewportMouseDoubleClickEvent(static_cast<QMouseEvent*>(event)))
            return true;
        break;
    case QEvent::MouseMove:
        if (m_input->viewportMouseMoveEvent(static_cast<QMouseEvent*>(event)))
            return true;
        break;
    case QEvent::Resize: {
        // The base class must take in the new viewport size first; the scene rectangle and the
        // centre reported afterwards depend on it.
        const bool result = QGraphicsView::viewportEvent(event);
        updateSceneRect();
        emit centerChanged(false);
        return result;
    }
    case QEvent::DragEnter:
        m_clipboard->viewportDragEnterEvent(static_cast<QDragEnterEvent*>(event));
        return true;
    case QEvent::Drop:
        m_clipboard->viewportDropEvent(static_cast<QDropEvent*>(event));
        return true;
    case QEvent::DragMove:
        // Qt delivers a drop only where the preceding move was accepted, so each move is accepted
        // here and the base class is not asked.
        event->accept();
        return true;
    case QEvent::ContextMenu: {
        // With a single unlocked element in editing mode, the request goes to the base class and
        // so reaches the item being edited, which can answer with its own menu.
        const QList<const Element*> selected = currentLayer()->selectionModel()->unlockedSelectedElements();
        if (selected.size() == 1 && selected.first()->currentMode() == kEditingMode)
            break;
        // Left to the frame, whose context-menu request opens the canvas menu.
        event->ignore();
        return true;
    }
    default:
        break;
    }
    return QGraphicsView::viewportEvent(event);
}

void PageGraphicsView::keyPressEvent(QKeyEvent* event)
{
    if (!m_input->keyPress(event))
        QGraphicsView::keyPressEvent(event);
}

void PageGraphicsView::keyReleaseEvent(QKeyEvent* event)
{
    // Unlike a key press, a release goes to both: the input handler cannot hold it back from the
    // base class.
    m_input->keyRelease(*event);
    QGraphicsView::keyReleaseEvent(event);
}

bool PageGraphicsView::deliverKeyEvent(QKeyEvent* event)
{
    return m_input->deliverKeyEvent(*event);
}

bool PageGraphicsView::isHandMode() const
{
    return m_input->isHandMode();
}

bool PageGraphicsView::isExerciseTipSelected() const
{
    return m_input->isExerciseTipSelected();
}

void PageGraphicsView::setEffectLabelLookup(EffectLabelLookup lookup)
{
    CanvasInput::effectLabelLookup() = std::move(lookup);
}
