/*
 * Turns mouse events on the canvas viewport into selection changes, rubber-band selection,
 * panning, cloning and the start of in-place editing. A press finds the item under the pointer,
 * passes it to the handler for grips, exercise tips, effect labels or elements, and may leave a
 * mouse mode behind. The moves and the release that follow act on that mode: the release resets it
 * first, then finishes the rubber band or decides whether a click reaches through a selected group
 * to one of its members. A press can also end early, either through a release sent from here or
 * because a move arrives with no button down, and the shared press flags keep the leftover events
 * from being handled as a new gesture.
 */
#include "editor/canvas/view/canvas_input.h"

#include "editor/canvas/view/canvas_clipboard.h"
#include "editor/canvas/view/canvas_grips.h"

#include "editor/canvas/grips/abstract_transform_item.h"
#include "editor/canvas/grips/transform_grip.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/image_element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/states/state.h"
#include "editor/items/decorations/grip_style.h"
#include "editor/items/decorations/selection_box.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/item_types.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/services/style/style_resources.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScrollBar>

#include <cmath>

namespace {

// The rubber band lies above the elements.
constexpr double kSelectionBoxZValue = 20000;
// A press and release this close, in scene units (|dx| + |dy|), are a click.
constexpr double kClickDistance = 2;

bool hasControl(const QMouseEvent* event)
{
    return event->modifiers() & Qt::ControlModifier;
}

bool isInside(QGraphicsItem* item, int type)
{
    return PageGraphicsScene::ancestorItem(item, type) != nullptr;
}

// Bitmap cursors all report the same shape, so two of them count as equal only when their pixmaps
// share a cache key. For the built-in cursors the shape alone decides.
bool isSameCursor(const QCursor& a, const QCursor& b)
{
    if (a.shape() != b.shape())
        return false;
    return a.shape() != Qt::BitmapCursor || a.pixmap().cacheKey() == b.pixmap().cacheKey();
}

} // namespace

CanvasInput::CanvasInput(PageGraphicsView& view, CanvasGrips& grips, CanvasClipboard& clipboard)
    : m_view(view)
    , m_document(view.pageScene())
    , m_grips(grips)
    , m_clipboard(clipboard)
{
    QObject::connect(&m_space, &KeyHold::released, &m_space, [this] { endHandMode(); });
}

// Returns a reference to one function shared by all views, so assigning through it installs the
// lookup for every canvas. Until that happens it is empty, and a press on an effect label then
// does nothing.
PageGraphicsView::EffectLabelLookup& CanvasInput::effectLabelLookup()
{
    static PageGraphicsView::EffectLabelLookup lookup;
    return lookup;
}

// Walks up the parents, so a child nested inside a handle counts as part of that handle. The range
// test relies on the item type constants from kControlPoint to kBracketTransform staying
// contiguous; a type inserted between them is treated as a transform item too.
bool CanvasInput::isTransformItem(QGraphicsItem* item) const
{
    using namespace item_type;
    for (QGraphicsItem* walk = item; walk; walk = walk->parentItem()) {
        const int type = walk->type();
        if (type == kRotation || (type >= kControlPoint && type <= kBracketTransform))
            return true;
    }
    return false;
}

// Yields the topmost element a click could mean, or null. While a page state is being edited, only
// elements belonging to that state qualify, and a group among them can be returned. Otherwise
// groups are skipped, so a pointer over nothing but a group gives null, which callers tell apart
// from empty space with hitGroupItem.
ElementItem* CanvasInput::topElementItem(const QPoint& viewPos) const
{
    const QList<ElementItem*> hit = PageGraphicsScene::ancestorElementItems(m_view.items(viewPos));
    const Page* shown = m_document.page();
    if (shown && shown->isEditState()) {
        const State* state = shown->currentEditState();
        for (ElementItem* item : hit) {
            if (state->elementById(item->element()->id()))
                return item;
        }
        return nullptr;
    }
    for (ElementItem* item : hit) {
        if (!item->element()->isType("group"))
            return item;
    }
    return nullptr;
}

bool CanvasInput::hitGroupItem(const QPoint& viewPos) const
{
    for (ElementItem* item : PageGraphicsScene::ancestorElementItems(m_view.items(viewPos))) {
        if (item->element()->isType("group"))
            return true;
    }
    return false;
}

// The box is created on the first drag, owned by the scene once added, and reused afterwards.
// Normalizing allows dragging in any direction: a press at (100, 80) with the pointer at (40, 120)
// gives x 40, y 80, width 60, height 40 instead of a negative width.
void CanvasInput::updateSelectionBox(const QPoint& viewPos)
{
    const QRectF rect = QRectF(m_pressScenePos, m_view.mapToScene(viewPos)).normalized();
    if (!m_selectionBox) {
        m_selectionBox = new SelectionBox(nullptr);
        m_selectionBox->hide();
        m_selectionBox->setZValue(kSelectionBoxZValue);
        m_document.scene()->addItem(m_selectionBox);
    }
    m_selectionBox->setViewScale(m_document.scene()->scale());
    m_selectionBox->setRect(rect);
    m_selectionBox->show();
}

// Settles presses around an effect editor, with three outcomes. Outside any editor the top item
// stands. Inside the editor's own shape the flag is set and null returned. Over a part of the
// editor that lies beyond its shape, the first item below that isn't part of an editor takes the
// press, or the top item if there is none.
QGraphicsItem* CanvasInput::pressTarget(const QPoint& viewPos, QGraphicsItem* top, bool& effectEditorTakes) const
{
    effectEditorTakes = false;
    QGraphicsItem* editor = PageGraphicsScene::ancestorItem(top, item_type::kEffectEdit);
    if (!editor)
        return top;
    if (editor->contains(editor->mapFromScene(m_view.mapToScene(viewPos)))) {
        effectEditorTakes = true;
        return nullptr;
    }
    for (QGraphicsItem* item : m_view.items(viewPos)) {
        if (!isInside(item, item_type::kEffectEdit))
            return item;
    }
    return top;
}

// Records what endPress needs to build a release later, and drops the swallowing left over from an
// earlier ended press. It has to run for double clicks as well, since Qt sends those in place of
// the second press.
void CanvasInput::trackPress(const QMouseEvent& event)
{
    m_leftHeld = event.buttons() & Qt::LeftButton;
    m_lastViewPos = event.pos();
    m_pressEnded = false;
}

// Finishes a held left press by sending the viewport a release at the last known position, so it
// takes the same path as a real one. Does nothing when the left button is not held.
void CanvasInput::endPress()
{
    if (!m_leftHeld)
        return;
    QMouseEvent release(QEvent::MouseButtonRelease, m_lastViewPos, m_view.viewport()->mapToGlobal(m_lastViewPos),
                        Qt::LeftButton, Qt::NoButton, QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(m_view.viewport(), &release);
    // Set only after the release has been delivered; set earlier, viewportMouseReleaseEvent would
    // swallow that very release and the gesture would stay open. From here on, moves with the left
    // button down and the physical release are ignored.
    m_pressEnded = true;
}

bool CanvasInput::viewportMousePressEvent(QMouseEvent* event)
{
    trackPress(*event);
    m_newText = 0;
    LayerItem* layerItem = m_document.currentLayerItem();
    // The clip is cancelled only for a right press in an editable view, because the conditions
    // before the call short-circuit it.
    m_clipCancelledByPress = event->button() == Qt::RightButton && m_view.isEditable() && layerItem->cancelClip();
    layerItem->clearTemporaryDecorations();
    // Panning is decided before m_mousePressed is set and before any item is looked up, so a press
    // with space held never selects or grabs what lies under the pointer.
    if (m_spacePressed && event->button() == Qt::LeftButton) {
        m_document.clearPageSelection();
        m_mouseMode = MouseMode::Panning;
        m_lastPanPos = event->pos();
        return true;
    }
    m_mousePressed = true;
    m_pressScenePos = m_view.mapToScene(event->pos());
    m_exerciseTipSelected = false;
    QGraphicsItem* item = m_view.itemAt(event->pos());
    // Only a group that was selected before the press lets a click through to its members.
    m_pressOnGrip = item && isTransformItem(item);
    const ElementItem* hitElement = item ? PageGraphicsScene::ancestorElementItem(item) : nullptr;
    // A locked element behaves like the background here: pressing it starts a rubber band rather
    // than selecting it. Control keeps the present selection during the press.
    if (!item || m_document.scene()->isHitBackground(item) || (hitElement && hitElement->element()->isLocked())) {
        m_view.leaveEditMode();
        m_mouseMode = MouseMode::RubberBand;
        if (!hasControl(event)) {
            m_document.clearPageSelection();
            layerItem->updateDragDropExerciseTip(3);
        }
        if (event->button() == Qt::LeftButton && m_view.isEditable())
            layerItem->executeClip();
        return true;
    }
    bool effectEditorTakes = false;
    item = pressTarget(event->pos(), item, effectEditorTakes);
    if (effectEditorTakes)
        return false;
    // The order of these tests matters. Handles are tested first because they lie over the element
    // they transform; a plain element is the last resort, after tips and effect labels have had
    // their chance.
    if (isTransformItem(item))
        return transformItemMousePressEvent(item, event);
    if (QGraphicsItem* tip = PageGraphicsScene::ancestorItem(item, item_type::kDragDropExerciseTip)) {
        m_document.currentLayer()->selectionModel()->unselectAllElements();
        if (!m_document.currentLayer()->containsExercise())
            return true;
        m_exerciseTipSelected = true;
        return exerciseTipMousePressEvent(tip, event);
    }
    if (QGraphicsItem* label = PageGraphicsScene::ancestorItem(item, item_type::kEffectLabel))
        return effectMousePressEvent(label, event);
    if (ElementItem* element = PageGraphicsScene::ancestorElementItem(item))
        return elementMousePressEvent(element, event);
    return false;
}

// Decides whether a press on a grip belongs to the grip's target or to another element seen
// through it. Rotation and size items, and handles with no grip or target, leave the selection
// untouched.
bool CanvasInput::transformItemMousePressEvent(QGraphicsItem* item, QMouseEvent* event)
{
    if (item->type() == item_type::kRotation || item->type() == item_type::kSize)
        return false;
    TransformGrip* grip = m_grips.relatedTransformGrip(item);
    ElementItem* target = grip ? grip->target() : nullptr;
    if (!target)
        return false;
    // A right press on a grip returns before any selection change, so a multiple selection
    // survives it.
    if (event->button() == Qt::RightButton)
        return true;
    LayerItem* layerItem = m_document.currentLayerItem();
    LayerSelectionModel* selection = m_document.currentLayer()->selectionModel();
    ElementItem* top = topElementItem(event->pos());
    // The pointer is over a group but over none of its selectable members, so the press counts as
    // one on empty space and begins a rubber band.
    if (!top && hitGroupItem(event->pos())) {
        m_document.clearPageSelection();
        m_mouseMode = MouseMode::RubberBand;
        return true;
    }
    if (!target->element()->isType("group")) {
        const QPointF point = item->mapFromScene(m_view.mapToScene(event->pos()));
        double left, top_, right, bottom;
        target->contentsMargin(left, top_, right, bottom);
        // Shrinks the handle's bounds by the target's margins, so presses on the rim stay with the
        // grip. With bounds of 100 by 60 at the origin and margins of 5, only points from (5, 5)
        // to (95, 55) can reach an element lying above.
        const QRectF inner = item->boundingRect().adjusted(left, top_, -right, -bottom);
        if (inner.contains(point) && top && top != target && !top->element()->isSelected()) {
            // If the element on top belongs to a different group than the target, that whole group
            // is selected. If it has no group, or shares the target's, the element itself is
            // selected. Without Control the new selection replaces the old one in both cases.
            ElementItem* group = layerItem->elementGroupItem(top);
            if (group && group != layerItem->elementGroupItem(target)) {
                selection->selectElement(group->elementToEdit(), !hasControl(event));
                m_mouseMode = MouseMode::Decided;
            } else if (hasControl(event)) {
                selection->selectElement(top->elementToEdit(), false);
            } else {
                selection->selectElement(top->elementToEdit(), true);
                if (!target->isInteractiveArea(target->mapFromScene(m_view.mapToScene(event->pos()))))
                    m_view.leaveEditMode(1);
            }
            return false;
        }
    }
    // Control on the target's own grip takes it out of the selection, except in mode 2, where the
    // press is consumed and the selection stays as it is.
    if (hasControl(event)) {
        if (target->element()->currentMode() != 2)
            selection->unselectElement(target->elementToEdit());
        return true;
    }
    return false;
}

bool CanvasInput::elementMousePressEvent(ElementItem* item, QMouseEvent* event)
{
    if (item == m_view.editingItem() || item->element()->isLocked())
        return false;
    LayerItem* layerItem = m_document.currentLayerItem();
    LayerSelectionModel* selection = m_document.currentLayer()->selectionModel();
    // A member of a group is pressed on its own only once the group or one of its members is
    // selected; before that, the press is redirected to the group's item. So the first press on a
    // grouped shape selects the group, and a later one can reach the shape.
    if (const Element* parent = item->element()->parent()) {
        if (parent->isLocked() || parent->isType("summaryControl"))
            return true;
        if (!parent->isSelected() && !parent->isChildSelected()) {
            item = layerItem->elementItem(parent->id());
            if (!item) {
                m_mouseMode = MouseMode::RubberBand;
                return true;
            }
        }
    }
    Element* element = item->elementToEdit();
    if (element->isLocked()) {
        m_mouseMode = MouseMode::RubberBand;
    } else if (!m_grips.getTransformGrip(item) && !element->isSelected()) {
        if (hasControl(event)) {
            m_view.leaveEditMode();
            selection->selectElement(element, false);
        } else {
            selection->selectElement(element, true);
        }
        // Marks a freshly selected group member as settled, so that the release does not run the
        // click-through logic and change the selection again.
        if (element->parent())
            m_mouseMode = MouseMode::Decided;
    }
    event->accept();
    return event->button() == Qt::RightButton;
}

bool CanvasInput::effectMousePressEvent(QGraphicsItem* item, QMouseEvent* event)
{
    Effect* effect = effectLabelLookup() ? effectLabelLookup()(item) : nullptr;
    if (!effect)
        return false;
    PageSelectionModel* pageSelection = m_document.page()->selectionModel();
    // Control toggles: a selected effect is unselected, any other is added. Without Control the
    // effect replaces the selected effects.
    if (hasControl(event) && pageSelection->selectedEffects().contains(effect)) {
        pageSelection->unselectEffect(effect);
    } else {
        // Selected elements are cleared unless the effect's own element is among them, so an
        // effect is not left selected beside unrelated elements.
        const Element* element = effect->element();
        if (!element || !element->isSelected())
            m_document.currentLayer()->selectionModel()->unselectAllElements();
        pageSelection->selectEffect(effect, !hasControl(event));
    }
    event->accept();
    return event->button() == Qt::RightButton;
}

// Rebuilds the highlighted ids from the current layer on each press. With no exercise elements the
// page's highlight is not touched.
bool CanvasInput::exerciseTipMousePressEvent(QGraphicsItem*, QMouseEvent* event)
{
    m_highlightedExerciseIds.clear();
    for (const Id id : m_document.currentLayer()->exerciseElements())
        m_highlightedExerciseIds.append(id);
    if (!m_highlightedExerciseIds.isEmpty() && m_document.page())
        m_document.page()->selectionModel()->highlightElements(m_highlightedExerciseIds);
    event->accept();
    return event->button() == Qt::RightButton;
}

// Scrolls by the pointer's movement since the previous step. With the last x at 200, the bar at 50
// and the pointer now at 180, the bar goes to 200 + 50 - 180 = 70, so the content follows the
// pointer to the left.
bool CanvasInput::panMove(QMouseEvent* event)
{
    const QPoint p = event->pos();
    m_view.horizontalScrollBar()->setValue(m_lastPanPos.x() + m_view.horizontalScrollBar()->value() - p.x());
    m_view.verticalScrollBar()->setValue(m_lastPanPos.y() + m_view.verticalScrollBar()->value() - p.y());
    // Both points are mapped after the scroll, so their difference depends on the zoom and not on
    // the scroll position. The scene rectangle then grows by that distance on both sides: 20 units
    // of movement widen it by 40. Scroll bars clamp to their range, so without this growth panning
    // would stop at the old edge.
    const QPointF moved = m_view.mapToScene(m_lastPanPos) - m_view.mapToScene(p);
    const QPointF d(std::abs(moved.x()), std::abs(moved.y()));
    const QRectF rect = m_document.scene()->sceneRect();
    m_document.scene()->setSceneRect(rect.adjusted(-d.x(), -d.y(), d.x(), d.y()));
    m_lastPanPos = p;
    emit m_view.centerChanged(false);
    event->accept();
    return true;
}

QList<QGraphicsItem*> CanvasInput::hoveredItems(const QPoint& viewPos) const
{
    // While a handle drags, it stays under the pointer and is the first transform item met from the top; finding it
    // among every item of an unindexed scene would cost each step of the drag time in proportion to the page.
    QGraphicsItem* grabber = m_mousePressed ? m_document.scene()->mouseGrabberItem() : nullptr;
    if (grabber && isTransformItem(grabber))
        return {grabber};
    return m_view.items(viewPos);
}

// Goes through the items from the top down, adjusting cursors on the way, and stops at the first
// transform item. Elements above that item have their cursors updated as well.
bool CanvasInput::hoverMove(QMouseEvent* event)
{
    const QPointF scenePos = m_view.mapToScene(event->pos());
    for (QGraphicsItem* item : hoveredItems(event->pos())) {
        if (item->type() == item_type::kPageBackground && !m_spacePressed) {
            if (m_view.viewport()->cursor().shape() == Qt::OpenHandCursor)
                m_view.viewport()->setCursor(Qt::ArrowCursor);
            continue;
        }
        if (ElementItem* element = PageGraphicsScene::ancestorElementItem(item)) {
            if (m_spacePressed) {
                if (isSameCursor(m_view.viewport()->cursor(), style_resources::cursors::moveCursor())) {
                    element->setCursor(Qt::OpenHandCursor);
                    return false;
                }
            } else if (element->cursor().shape() == Qt::OpenHandCursor) {
                element->setCursor(style_resources::cursors::moveCursor());
            }
            if (element->element()->isType("radioButton") || element->element()->isType("checkBox"))
                element->setCursor(element->interactiveCursor(element->mapFromScene(scenePos)));
        }
        if (isTransformItem(item)) {
            TransformGrip* grip = m_grips.relatedTransformGrip(item);
            if (grip && !grip->isTranslating()) {
                grip->updateCursor(scenePos);
                event->accept();
            }
            // Compares for equality, so Alt together with another modifier does not clone.
            const bool altOnly = event->modifiers() == Qt::AltModifier;
            if (grip && m_mousePressed && grip->target() && grip->target()->element()->currentMode() != 2
                && !m_cloneDone && altOnly) {
                // Limits cloning to one per press, since each further move of the drag would
                // otherwise clone again. The release and abandonPress clear it.
                m_cloneDone = true;
                m_clipboard.cloneSelectedElements();
                return true;
            }
            return false;
        }
    }
    return false;
}

// Drops a gesture without its result: unlike a release, it selects nothing from the rubber band
// and leaves the selection alone. The mouse grab is given up because the grabbing item would
// otherwise go on receiving moves as if still dragged.
void CanvasInput::abandonPress()
{
    m_mousePressed = false;
    m_cloneDone = false;
    m_mouseMode = MouseMode::None;
    if (m_selectionBox) {
        m_selectionBox->hide();
        m_selectionBox->setRect(QRectF());
    }
    if (QGraphicsItem* grabber = m_document.scene()->mouseGrabberItem())
        grabber->ungrabMouse();
}

bool CanvasInput::viewportMouseMoveEvent(QMouseEvent* event)
{
    // After endPress the button may still be physically down, and those moves are swallowed. The
    // first move without it shows that the press is really over, and normal handling resumes with
    // that same move.
    if (m_pressEnded) {
        if (event->buttons() & Qt::LeftButton)
            return true;
        m_pressEnded = false;
    }
    // A release that another window took, as the canvas's menu takes the right-click's, never came: the press is over.
    if (m_mousePressed && event->buttons() == Qt::NoButton)
        abandonPress();
    m_lastViewPos = event->pos();
    const Page* shown = m_document.page();
    // Only story pages scroll while panning. On other pages, or once space is no longer held, the
    // move is treated as a hover.
    if (m_mouseMode == MouseMode::Panning && m_spacePressed && shown && shown->isStoryPage())
        return panMove(event);
    if (m_mouseMode == MouseMode::RubberBand) {
        updateSelectionBox(event->pos());
        event->accept();
        return true;
    }
    return hoverMove(event);
}

bool CanvasInput::viewportMouseReleaseEvent(QMouseEvent* event)
{
    m_leftHeld = event->buttons() & Qt::LeftButton;
    if (m_pressEnded) {
        // Swallowing continues while the left button is still down, so releasing another button
        // first does not bring the ended press back to life.
        m_pressEnded = m_leftHeld;
        return true;
    }
    m_mousePressed = false;
    m_cloneDone = false;
    // The mode is copied and reset up front, so none of the early returns below can leak it into
    // the next gesture.
    const MouseMode mode = m_mouseMode;
    m_mouseMode = MouseMode::None;
    if (mode == MouseMode::RubberBand) {
        if (m_selectionBox && m_selectionBox->isVisible()) {
            m_selectionBox->hide();
            const QRectF rect = m_selectionBox->rect();
            // A band without area selects nothing and clears the selection instead; a perfectly
            // horizontal drag, with height 0, ends up there.
            if (rect.width() > 0 && rect.height() > 0)
                m_document.currentLayerItem()->selectElementItems(rect);
            else
                m_document.clearPageSelection();
            m_selectionBox->setRect(QRectF());
        } else {
            m_document.clearPageSelection();
        }
        return true;
    }
    if (mode == MouseMode::Panning)
        return true;
    if (mode == MouseMode::Decided)
        return false;
    if (event->button() == Qt::RightButton)
        return true;
    const QPointF release = m_view.mapToScene(event->pos());
    const QPointF moved = release - m_pressScenePos;
    // Adds the two distances instead of taking the diagonal: a shift of (1, 0.5) gives 1.5 and is
    // a click, while (1, 1) gives 2 and is a drag.
    if (std::abs(moved.x()) + std::abs(moved.y()) >= kClickDistance)
        return false;
    QGraphicsItem* item = m_view.itemAt(event->pos());
    TransformGrip* grip = item && isTransformItem(item) ? m_grips.relatedTransformGrip(item) : nullptr;
    ElementItem* group = grip ? grip->target() : nullptr;
    ElementItem* top = topElementItem(event->pos());
    // A click passes through only if the press began on a grip, the grip's target is a group, and
    // the element under the pointer is neither selected nor locked. Without m_pressOnGrip, the
    // very click that selected the group would go on to pick a member.
    if (!m_pressOnGrip || !group || !group->element()->isType("group") || !top || top->element()->isSelected()
        || top->element()->isLocked())
        return false;
    // Hides every grip before the selection changes. Control then removes the whole group from the
    // selection, while a plain click swaps it for the member.
    m_grips.hideTransformGrip(nullptr, true);
    LayerSelectionModel* selection = m_document.currentLayer()->selectionModel();
    if (hasControl(event))
        selection->unselectElement(group->elementToEdit());
    else
        selection->selectElement(top->elementToEdit(), true);
    return false;
}

// Starts in-place editing or clipping for the topmost element. Exercise tips are tried first, and
// a point claimed by an effect editor is left to that editor.
bool CanvasInput::viewportMouseDoubleClickEvent(QMouseEvent* event)
{
    trackPress(*event);
    if (m_spacePressed) {
        m_view.viewport()->setCursor(Qt::ArrowCursor);
        m_document.clearPageSelection();
        return true;
    }
    QGraphicsItem* item = m_view.itemAt(event->pos());
    if (!item || m_document.scene()->isHitBackground(item))
        return false;
    const Layer* layer = m_document.currentLayer();
    if (layer->containsExercise()) {
        if (QGraphicsItem* tip = PageGraphicsScene::ancestorItem(item, item_type::kDragDropExerciseTip))
            return exerciseTipMouseDoubleClickEvent(tip, event);
    }
    bool effectEditorTakes = false;
    // Only the flag is of interest here; the returned item is ignored because the element is
    // looked up separately below.
    pressTarget(event->pos(), item, effectEditorTakes);
    if (effectEditorTakes)
        return false;
    ElementItem* top = topElementItem(event->pos());
    if (!top)
        return false;
    const Element* element = top->element();
    // Stops at locked elements and at those that don't belong to the current layer.
    if (element->isLocked() || !element_util::elementInLayerById(layer, element->id()))
        return true;
    if (top != m_view.editingItem() && PageGraphicsView::isEditableInPlace(*element)) {
        if (element->isType("dynamicPanel")) {
            emit m_view.editElementRequested(element->id());
        } else {
            m_view.editElementItem(top, 0);
            if (TransformGrip* grip = m_grips.getTransformGrip(top))
                grip->updateCursor(m_view.mapToScene(event->pos()));
        }
        return false;
    }
    if (element->isType("image")) {
        auto* image = static_cast<ImageElement*>(top->elementToEdit());
        // Only an image without a clipping shape gets the rectangle and enters clipping; one that
        // already has a shape is left as it is.
        if (image->clippingShape() == 0) {
            image->setClipShape(PageGraphicsView::kRectangleClip);
            m_document.currentLayerItem()->clip(image);
        }
    }
    return false;
}

// Clears the highlight left by the preceding press before asking for the exercise editor.
bool CanvasInput::exerciseTipMouseDoubleClickEvent(QGraphicsItem*, QMouseEvent* event)
{
    clearExerciseHighlight();
    emit m_view.dragDropExerciseEditRequested(m_document.currentLayer());
    event->accept();
    return event->button() == Qt::RightButton;
}

void CanvasInput::clearExerciseHighlight()
{
    m_highlightedExerciseIds.clear();
    if (const Page* shown = m_document.page())
        shown->selectionModel()->highlightElements({});
}
