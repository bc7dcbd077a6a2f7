// The canvas's editing modes and keys: in-place editing, clipping, the dynamic-panel editor, double-clicks, the
// keyboard bindings and the routing of viewport events.

#include "editor/canvas/grips/abstract_transform_item.h"
#include "editor/canvas/grips/transform_grip.h"
#include "editor/canvas/menus/page_context_menu.h"
#include "editor/canvas/view/canvas_clipboard.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/effects/effect_util.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/image_element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/states/state.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/item_types.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/services/util/system.h"

#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

enum EditMode { kNormalMode = 0, kTransformMode = 1, kEditingMode = 2 };

bool isArrowKey(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
}

} // namespace

bool PageGraphicsView::isEditableInPlace(const Element* element) const
{
    static const QStringList types = {"text", "table", "dynamicPanel", "widget", "repeatWidget", "inputText"};
    return types.contains(element->type());
}

void PageGraphicsView::editElementItem(ElementItem* item, int previousMode)
{
    if (item == m_editingItem)
        return;
    leaveEditMode(previousMode);
    if (!item || item->element()->isLocked() || !isEditableInPlace(item->element()))
        return;
    m_editingItem = item;
    LayerSelectionModel* selection = currentLayer()->selectionModel();
    if (selection->selectedElements().size() > 1)
        selection->selectElement(item->element(), true);
    item->setCurrentMode(kEditingMode);
    if (item->element()->isType("table")) {
        if (TransformGrip* grip = getTransformGrip(item))
            grip->onTargetUpdated();
    }
}

void PageGraphicsView::editElement(int elementId)
{
    LayerItem* layerItem = currentLayerItem();
    if (m_readOnly || !layerItem)
        return;
    ElementItem* item = layerItem->elementItem(elementId);
    if (!item || item == m_editingItem || item->element()->isLocked() || !isEditableInPlace(item->element()))
        return;
    if (item->element()->isType("dynamicPanel")) {
        if (TransformGrip* grip = getTransformGrip(item); grip && grip->transformItem())
            grip->transformItem()->resetState();
        leaveEditMode();
        emit dynamicPanelEditorRequested(item->element());
        return;
    }
    editElementItem(item, kNormalMode);
}

void PageGraphicsView::beginToClip(int clipShape)
{
    Layer* layer = currentLayer();
    if (!isEditable() || !layer)
        return;
    const QList<Element*> selected = layer->selectionModel()->unlockedSelectedElements();
    if (selected.size() != 1 || !selected.first()->isType("image"))
        return;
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
    LayerItem* layerItem = currentLayerItem();
    return layerItem && layerItem->cancelClip();
}

void PageGraphicsView::selectAll()
{
    Layer* layer = currentLayer();
    if (!layer || !isEditable())
        return;
    // While a state is edited, "all" is what the edit can reach: the state's own elements.
    if (const State* edited = layer->page()->currentEditState()) {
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
    if (layerItem->cancelClip()) {
        clearPageSelection();
        return;
    }
    const QList<ElementItem*> selected = layerItem->selectedElementItems();
    if (selected.size() == 1 && selected.first()->hasCustomContextMenu())
        return;
    execContextMenu();
    layerItem->updateDragDropExerciseTip(4);
}

void PageGraphicsView::execContextMenu()
{
    auto* menu = new PageContextMenu(false, this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->exec(QCursor::pos());
}

bool PageGraphicsView::handleEditKey(const QKeyEvent& event)
{
    if (event.matches(QKeySequence::Copy)) {
        copy();
    } else if (event.matches(QKeySequence::Paste)) {
        paste(TextPasteOption::PasteTarget);
    } else if (util::isDeleteKey(event)) {
        if (m_exerciseTipSelected) {
            m_exerciseTipSelected = false;
            delDragDropExercise();
        } else {
            del();
        }
    } else if (event.matches(QKeySequence::Cut)) {
        cut();
    } else {
        return false;
    }
    return true;
}

bool PageGraphicsView::viewportMouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_spacePressed) {
        viewport()->setCursor(Qt::ArrowCursor);
        clearPageSelection();
        return true;
    }
    QGraphicsItem* item = itemAt(event->pos());
    if (!item || m_scene->isHitBackground(item))
        return false;
    Layer* layer = currentLayer();
    if (layer->containsExercise()) {
        if (QGraphicsItem* tip = PageGraphicsScene::ancestorItem(item, item_type::kDragDropExerciseTip))
            return exerciseTipMouseDoubleClickEvent(tip, event);
    }
    bool effectEditorTakes = false;
    pressTarget(event->pos(), item, effectEditorTakes);
    if (effectEditorTakes)
        return false;
    ElementItem* top = topElementItem(event->pos());
    if (!top)
        return false;
    Element* element = top->element();
    if (element->isLocked() || !element_util::elementInLayerById(layer, element->id()))
        return true;
    if (top != m_editingItem && isEditableInPlace(element)) {
        if (element->isType("dynamicPanel")) {
            emit editElementRequested(element->id());
        } else {
            editElementItem(top, kNormalMode);
            if (TransformGrip* grip = getTransformGrip(top))
                grip->updateCursor(mapToScene(event->pos()));
        }
        return false;
    }
    if (element->isType("image")) {
        auto* image = static_cast<ImageElement*>(element);
        if (image->clippingShape() == 0) {
            image->setClipShape(kRectangleClip);
            currentLayerItem()->clip(element);
        }
    }
    return false;
}

bool PageGraphicsView::exerciseTipMouseDoubleClickEvent(QGraphicsItem*, QMouseEvent* event)
{
    m_highlightedExerciseIds.clear();
    page()->selectionModel()->highlightElements({});
    emit dragDropExerciseEditRequested(currentLayer());
    event->accept();
    return event->button() == Qt::RightButton;
}

bool PageGraphicsView::viewportEvent(QEvent* event)
{
    if (!isEditable())
        return QGraphicsView::viewportEvent(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (viewportMousePressEvent(static_cast<QMouseEvent*>(event)))
            return true;
        break;
    case QEvent::MouseButtonRelease: {
        const bool handled =
            viewportMouseReleaseEvent(static_cast<QMouseEvent*>(event)) || QGraphicsView::viewportEvent(event);
        // Copies of an Alt-drag whose move reported nothing are a step of their own.
        yieldStep(nullptr);
        return handled;
    }
    case QEvent::MouseButtonDblClick:
        if (viewportMouseDoubleClickEvent(static_cast<QMouseEvent*>(event)))
            return true;
        break;
    case QEvent::MouseMove:
        if (viewportMouseMoveEvent(static_cast<QMouseEvent*>(event)))
            return true;
        break;
    case QEvent::Resize: {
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
        event->accept();
        return true;
    case QEvent::ContextMenu: {
        const QList<Element*> selected = currentLayer()->selectionModel()->unlockedSelectedElements();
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
    LayerItem* layerItem = currentLayerItem();
    Layer* layer = currentLayer();
    if (!isEditable() || !layer) {
        QGraphicsView::keyPressEvent(event);
        return;
    }
    const QList<ElementItem*> selected = layerItem->selectedElementItems();
    const bool itemTakesKey = selected.size() == 1 && selected.first()->isAcceptable(*event);
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    const int key = event->key();

    if (!itemTakesKey && isArrowKey(key)) {
        const int step = (modifiers & Qt::ShiftModifier) ? 10 : 1;
        if (key == Qt::Key_Left)
            moveLeft(step);
        else if (key == Qt::Key_Right)
            moveRight(step);
        else if (key == Qt::Key_Up)
            moveUp(step);
        else
            moveDown(step);
        event->accept();
        return;
    }
    if (!itemTakesKey && event->matches(QKeySequence::SelectAll)) {
        selectAll();
        event->accept();
        return;
    }
    if (!itemTakesKey && handleEditKey(*event)) {
        event->accept();
        return;
    }
    if (ctrl && key == Qt::Key_D) {
        layer->selectionModel()->unselectAllElements();
        event->accept();
        return;
    }
    if (ctrl && key == Qt::Key_E) {
        effect_util::setEffectTipsVisible(page()->courseware(), !alt);
        event->accept();
        return;
    }
    if (ctrl && (key == Qt::Key_L || key == Qt::Key_G)) {
        if (key == Qt::Key_L)
            setElementsLockState(!alt);
        else if (alt)
            cancelGroup();
        else
            buildGroup();
        event->accept();
        return;
    }
    if (key == Qt::Key_Space && !m_editingItem && page()->isStoryPage() && event->isAutoRepeat()
        && m_mouseMode != MouseMode::RubberBand) {
        if (!selected.isEmpty() && !selected.first()->element()->isType("summaryControl"))
            hideTransformGrip(selected.first(), true);
        clearPageSelection();
        viewport()->setCursor(Qt::OpenHandCursor);
        m_spacePressed = true;
    }
    QGraphicsView::keyPressEvent(event);
}

void PageGraphicsView::keyReleaseEvent(QKeyEvent* event)
{
    // X11 sends a release with every auto-repeated press; only the real one ends the hand mode.
    if (event->key() == Qt::Key_Space && !m_editingItem && !event->isAutoRepeat()) {
        viewport()->setCursor(Qt::ArrowCursor);
        m_spacePressed = false;
    }
    QGraphicsView::keyReleaseEvent(event);
}

bool PageGraphicsView::deliverKeyEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (!(modifiers & Qt::ControlModifier))
        return false;
    const bool shift = modifiers & Qt::ShiftModifier;
    if (event->key() == Qt::Key_K) {
        setElementsLockState(!shift);
        return true;
    }
    if (event->key() == Qt::Key_G) {
        if (shift)
            cancelGroup();
        else
            buildGroup();
        return true;
    }
    return false;
}
