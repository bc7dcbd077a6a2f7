// The key bindings of the canvas.

#include "editor/canvas/view/canvas_input.h"

#include "editor/canvas/view/canvas_clipboard.h"
#include "editor/canvas/view/canvas_grips.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/effects/effect_util.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/layer_item.h"
#include "editor/services/util/system.h"

#include <QKeyEvent>

namespace {

// An arrow key with Shift moves this far, in scene units; without it, one unit.
constexpr int kShiftStep = 10;

bool isArrowKey(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
}

/// Where an arrow key moves the selection, one unit in scene coordinates.
QPoint arrowDirection(int key)
{
    // Scene y grows downwards, so Up is negative. keyPress() calls this only for keys that
    // isArrowKey() has let through, so the default stands for Down alone. With Shift+Up the result
    // (0, -1) times kShiftStep becomes nudge(0, -10).
    switch (key) {
    case Qt::Key_Left:
        return {-1, 0};
    case Qt::Key_Right:
        return {1, 0};
    case Qt::Key_Up:
        return {0, -1};
    default:
        return {0, 1};
    }
}

} // namespace

// True means that the key was one of these bindings, not that something was copied, pasted or
// deleted: the results of the calls are not looked at. keyPress() then accepts the event and the
// view's default never sees it.
bool CanvasInput::handleEditKey(const QKeyEvent& event)
{
    if (event.matches(QKeySequence::Copy)) {
        m_clipboard.copy();
    } else if (event.matches(QKeySequence::Paste)) {
        m_clipboard.paste(TextPasteOption::PasteTarget);
    } else if (util::isDeleteKey(event)) {
        // A selected exercise tip takes Delete ahead of the selected elements. The flag is cleared
        // first, so the next Delete goes to the elements again.
        if (m_exerciseTipSelected) {
            m_exerciseTipSelected = false;
            m_view.delDragDropExercise();
        } else {
            m_view.del();
        }
    } else if (event.matches(QKeySequence::Cut)) {
        m_clipboard.cut();
    } else {
        return false;
    }
    return true;
}

void CanvasInput::noteAddedItem(const ElementItem& item)
{
    // Each added item overwrites the note, so only the latest one counts: a picture added after an
    // empty text box, or a box that arrives with text in it, sets it back to 0.
    const Element& element = *item.element();
    const bool emptyText = element.isType("text") && element_util::textElementPlainText(element).isEmpty();
    m_newText = emptyText ? element.id() : 0;
}

bool CanvasInput::typeIntoNewText(const QKeyEvent& event)
{
    // Shift is left out on purpose of the check, since a capital letter is typing as well. Enter,
    // Backspace and Escape carry control characters, which fail isPrint(), so they stay commands
    // for the selected element.
    const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (!m_newText || m_view.editingItem() || (event.modifiers() & commands) || event.text().isEmpty()
        || !event.text().at(0).isPrint())
        return false;
    // keyPress() has checked isEditable() before it calls this, which guarantees a current layer
    // item. A new caller must do the same.
    const QList<ElementItem*> selected = m_document.currentLayerItem()->selectedElementItems();
    if (selected.size() != 1 || selected.first()->element()->id() != m_newText
        || !element_util::textElementPlainText(*selected.first()->element()).isEmpty())
        return false;
    // The note is used up whether or not editing starts. The return value checks that this very
    // box is now being edited; otherwise keyPress() goes on and treats the letter as an ordinary
    // key.
    m_view.editElement(static_cast<int>(m_newText));
    m_newText = 0;
    return m_view.editingItem() == selected.first();
}

bool CanvasInput::keyPress(QKeyEvent* event)
{
    LayerItem* layerItem = m_document.currentLayerItem();
    const Layer* layer = m_document.currentLayer();
    if (!m_view.isEditable() || !layer)
        return false;
    // The view's default hands the letter to the box, which edits now.
    if (typeIntoNewText(*event))
        return false;
    const QList<ElementItem*> selected = layerItem->selectedElementItems();
    // A single selected item that wants the key keeps it from the arrow, Select All and edit
    // bindings below. The Ctrl bindings for D, E, L and G do not ask and work in either case.
    const bool itemTakesKey = selected.size() == 1 && selected.first()->isAcceptable(*event);
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    const int key = event->key();
    // Pressed keys are reported to the hold before the bindings return, so that it does not miss
    // one that a binding takes.
    const bool spaceRepeats = m_space.press(*event);

    if (!itemTakesKey && isArrowKey(key)) {
        const int step = (modifiers & Qt::ShiftModifier) ? kShiftStep : 1;
        const QPoint direction = arrowDirection(key);
        m_grips.nudge(direction.x() * step, direction.y() * step);
        event->accept();
        return true;
    }
    if (!itemTakesKey && event->matches(QKeySequence::SelectAll)) {
        m_view.selectAll();
        event->accept();
        return true;
    }
    if (!itemTakesKey && handleEditKey(*event)) {
        event->accept();
        return true;
    }
    if (ctrl && key == Qt::Key_D) {
        layer->selectionModel()->unselectAllElements();
        event->accept();
        return true;
    }
    if (ctrl && key == Qt::Key_E) {
        effect_util::setEffectTipsVisible(m_document.page()->courseware(), !alt);
        event->accept();
        return true;
    }
    // Alt reverses the action: Ctrl+L locks and Ctrl+Alt+L unlocks, Ctrl+G groups and Ctrl+Alt+G
    // ungroups.
    if (ctrl && (key == Qt::Key_L || key == Qt::Key_G)) {
        if (key == Qt::Key_L)
            m_view.setElementsLockState(!alt);
        else if (alt)
            m_view.cancelGroup();
        else
            m_view.buildGroup();
        event->accept();
        return true;
    }
    // The hand is for the presses to come: a rubber band or a grip's drag under way goes on as it is, and the
    // repeats after its release bring the hand. Hiding the grip would cut the drag off from its step.
    if (key == Qt::Key_Space && !m_view.editingItem() && m_document.page()->isStoryPage() && spaceRepeats
        && m_mouseMode != MouseMode::RubberBand && !m_grips.isTransforming()) {
        // The grip is hidden before the selection is cleared, while `selected` still tells which
        // item it belongs to.
        if (!selected.isEmpty() && !selected.first()->element()->isType("summaryControl"))
            m_grips.hideTransformGrip(selected.first(), true);
        m_document.clearPageSelection();
        m_view.viewport()->setCursor(Qt::OpenHandCursor);
        m_spacePressed = true;
    }
    // Reached by Space too, even when it has just started the hand mode, so the view's default
    // still follows.
    return false;
}

void CanvasInput::keyRelease(const QKeyEvent& event)
{
    // X11 sends a release with every auto-repeated press; only the real one ends the hand mode.
    m_space.release(event);
}

void CanvasInput::endHandMode()
{
    if (m_view.editingItem())
        return;
    m_view.viewport()->setCursor(Qt::ArrowCursor);
    m_spacePressed = false;
}

// The bindings differ from those of keyPress(): K locks here instead of L, and Shift reverses
// instead of Alt, so Ctrl+K locks and Ctrl+Shift+K unlocks. The event is const and is not accepted
// here; the caller has only the return value to go by.
bool CanvasInput::deliverKeyEvent(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (!(modifiers & Qt::ControlModifier))
        return false;
    const bool shift = modifiers & Qt::ShiftModifier;
    if (event.key() == Qt::Key_K) {
        m_view.setElementsLockState(!shift);
        return true;
    }
    if (event.key() == Qt::Key_G) {
        if (shift)
            m_view.cancelGroup();
        else
            m_view.buildGroup();
        return true;
    }
    return false;
}
