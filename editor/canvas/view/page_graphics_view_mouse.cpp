// How the canvas answers the mouse: selection, the rubber band, hand panning, click-through into groups, Alt-drag
// copies and the hover cursors.

#include "editor/canvas/grips/transform_grip.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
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
    // Tests a single bit, so Ctrl together with Shift counts as well. The Alt-drag test in
    // hoverMove() is stricter and compares the whole set of modifiers.
    return event->modifiers() & Qt::ControlModifier;
}

bool isInside(QGraphicsItem* item, int type)
{
    return PageGraphicsScene::ancestorItem(item, type) != nullptr;
}

bool isSameCursor(const QCursor& a, const QCursor& b)
{
    if (a.shape() != b.shape())
        return false;
    // Custom cursors share the one shape Qt::BitmapCursor, so the pixmap's cache key has to tell
    // them apart. Copies of one pixmap have the same key; equal pictures loaded separately do not.
    return a.shape() != Qt::BitmapCursor || a.pixmap().cacheKey() == b.pixmap().cacheKey();
}

} // namespace

// One lookup serves every view, created on first use. It stays empty until it is set, so
// effectMousePressEvent() tests it before calling.
PageGraphicsView::EffectLabelLookup& PageGraphicsView::effectLabelLookup()
{
    static EffectLabelLookup lookup;
    return lookup;
}

void PageGraphicsView::setEffectLabelLookup(EffectLabelLookup lookup)
{
    effectLabelLookup() = std::move(lookup);
}

bool PageGraphicsView::isTransformItem(QGraphicsItem* item) const
{
    using namespace item_type;
    // The walk includes the parents, so a decoration inside a handle counts as the handle. The
    // second test relies on the order of the type values: a new transform type must be numbered
    // between kControlPoint and kBracketTransform to be recognised.
    for (QGraphicsItem* walk = item; walk; walk = walk->parentItem()) {
        const int type = walk->type();
        if (type == kRotation || (type >= kControlPoint && type <= kBracketTransform))
            return true;
    }
    return false;
}

// Qt lists items from the top down, so the first match is the uppermost. While a state is edited,
// only that state's elements match; otherwise groups are passed over in favour of what lies in
// them. Null therefore does not mean an empty spot: a group may still be there, which
// hitGroupItem() finds out.
ElementItem* PageGraphicsView::topElementItem(const QPoint& viewPos) const
{
    const QList<ElementItem*> hit = PageGraphicsScene::ancestorElementItems(items(viewPos));
    const Page* shown = page();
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

bool PageGraphicsView::hitGroupItem(const QPoint& viewPos) const
{
    for (ElementItem* item : PageGraphicsScene::ancestorElementItems(items(viewPos))) {
        if (item->element()->isType("group"))
            return true;
    }
    return false;
}

void PageGraphicsView::updateSelectionBox(const QPoint& viewPos)
{
    // Normalizing lets the band be drawn in any direction: from (100, 80) to (40, 20) gives a
    // rectangle at (40, 20), 60 wide and 60 high, and not negative sizes.
    const QRectF rect = QRectF(m_pressScenePos, mapToScene(viewPos)).normalized();
    // Made on the first band and reused afterwards; the scene owns it once added. Between bands it
    // is hidden, and the release handler reads that visibility to tell whether the pointer moved
    // at all.
    if (!m_selectionBox) {
        m_selectionBox = new SelectionBox(nullptr);
        m_selectionBox->hide();
        m_selectionBox->setZValue(kSelectionBoxZValue);
        m_scene->addItem(m_selectionBox);
    }
    m_selectionBox->setViewScale(m_scene->scale());
    m_selectionBox->setRect(rect);
    m_selectionBox->show();
}

QGraphicsItem* PageGraphicsView::pressTarget(const QPoint& viewPos, QGraphicsItem* top, bool& effectEditorTakes) const
{
    effectEditorTakes = false;
    QGraphicsItem* editor = PageGraphicsScene::ancestorItem(top, item_type::kEffectEdit);
    if (!editor)
        return top;
    // An effect editor takes the press only within its own shape, which contains() tests in the
    // item's coordinates. A null result with the flag set tells the caller to leave the press to
    // it.
    if (editor->contains(editor->mapFromScene(mapToScene(viewPos)))) {
        effectEditorTakes = true;
        return nullptr;
    }
    // The press met a part of the editor outside its shape, so the uppermost item that belongs to
    // no effect editor takes its place. If there is none, the original item stands.
    for (QGraphicsItem* item : items(viewPos)) {
        if (!isInside(item, item_type::kEffectEdit))
            return item;
    }
    return top;
}

// True consumes the press; false lets the base class deliver it to the scene's items. The order of
// the tests is the priority: panning, empty ground, effect editor, transform handles, exercise
// tip, effect label, element. A handle must come before elements because it lies over the element
// it serves.
bool PageGraphicsView::viewportMousePressEvent(QMouseEvent* event)
{
    LayerItem* layerItem = currentLayerItem();
    if (event->button() == Qt::RightButton && isEditable())
        layerItem->cancelClip();
    layerItem->clearTemporaryDecorations();
    // Panning returns before m_mousePressed and the press position are set, so hoverMove() does
    // not take the drag for one that began on an item.
    if (m_spacePressed && event->button() == Qt::LeftButton) {
        clearPageSelection();
        m_mouseMode = MouseMode::Panning;
        m_lastPanPos = event->pos();
        return true;
    }
    m_mousePressed = true;
    m_pressScenePos = mapToScene(event->pos());
    m_exerciseTipSelected = false;
    QGraphicsItem* item = itemAt(event->pos());
    // Only a group that was selected before the press lets a click through to its members.
    m_pressOnGrip = item && isTransformItem(item);
    const ElementItem* hitElement = item ? PageGraphicsScene::ancestorElementItem(item) : nullptr;
    // A locked element acts like the background: pressing it ends editing and begins a rubber
    // band, so a band can be drawn starting on top of it.
    if (!item || m_scene->isHitBackground(item) || (hitElement && hitElement->element()->isLocked())) {
        leaveEditMode();
        m_mouseMode = MouseMode::RubberBand;
        // With Ctrl held, the press itself leaves the selection as it was.
        if (!hasControl(event)) {
            clearPageSelection();
            layerItem->updateDragDropExerciseTip(3);
        }
        // A left press on empty ground carries out a pending clip, whereas a right press has
        // cancelled it near the top of this method.
        if (event->button() == Qt::LeftButton && isEditable())
            layerItem->executeClip();
        return true;
    }
    bool effectEditorTakes = false;
    item = pressTarget(event->pos(), item, effectEditorTakes);
    if (effectEditorTakes)
        return false;
    if (isTransformItem(item))
        return transformItemMousePressEvent(item, event);
    if (QGraphicsItem* tip = PageGraphicsScene::ancestorItem(item, item_type::kDragDropExerciseTip)) {
        // Pressing the tip drops the selected elements even when the layer holds no exercise; in
        // that case the press ends here and the tip does not count as selected.
        currentLayer()->selectionModel()->unselectAllElements();
        if (!currentLayer()->containsExercise())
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

bool PageGraphicsView::transformItemMousePressEvent(QGraphicsItem* item, QMouseEvent* event)
{
    // Rotation and size handles do their own dragging, so the press is passed on to them without
    // touching the selection.
    if (item->type() == item_type::kRotation || item->type() == item_type::kSize)
        return false;
    TransformGrip* grip = relatedTransformGrip(item);
    ElementItem* target = grip ? grip->target() : nullptr;
    if (!target)
        return false;
    // Consumed so that no transform starts, and the selection stays as it is for the context menu.
    if (event->button() == Qt::RightButton)
        return true;
    LayerItem* layerItem = currentLayerItem();
    LayerSelectionModel* selection = currentLayer()->selectionModel();
    ElementItem* top = topElementItem(event->pos());
    // A group was hit but no element that can be chosen, as in the gap between its members. This
    // counts as empty ground and begins a rubber band.
    if (!top && hitGroupItem(event->pos())) {
        clearPageSelection();
        m_mouseMode = MouseMode::RubberBand;
        return true;
    }
    if (!target->element()->isType("group")) {
        const QPointF point = item->mapFromScene(mapToScene(event->pos()));
        double left, top_, right, bottom;
        target->contentsMargin(left, top_, right, bottom);
        // The target's margins are cut off, so a press on its border stays with the grip even if
        // another element lies there. With a bounding rectangle from 0 to 200 across and margins
        // of 10, x = 5 belongs to the grip and x = 50 may go to the element above.
        const QRectF inner = item->boundingRect().adjusted(left, top_, -right, -bottom);
        if (inner.contains(point) && top && top != target && !top->element()->isSelected()) {
            ElementItem* group = layerItem->elementGroupItem(top);
            // An element in another group than the target's stands for its whole group, so the
            // group is selected. MouseMode::Decided then keeps the release from clicking through
            // to the member.
            if (group && group != layerItem->elementGroupItem(target)) {
                selection->selectElement(group->element(), !hasControl(event));
                m_mouseMode = MouseMode::Decided;
            } else if (hasControl(event)) {
                selection->selectElement(top->element(), false);
            } else {
                selection->selectElement(top->element(), true);
                // Mode 1 is passed to leaveEditMode() unless the press fell on an interactive area
                // of the old target, which keeps its session.
                if (!target->isInteractiveArea(target->mapFromScene(mapToScene(event->pos()))))
                    leaveEditMode(1);
            }
            return false;
        }
    }
    if (hasControl(event)) {
        // Ctrl on an element that is already selected takes it out of the selection, except while
        // it is edited in place. The press is consumed in both cases, so no drag follows.
        if (target->element()->currentMode() != 2)
            selection->unselectElement(target->element());
        return true;
    }
    return false;
}

bool PageGraphicsView::elementMousePressEvent(ElementItem* item, QMouseEvent* event)
{
    // The item being edited gets the press itself, for instance to place a cursor, and the
    // selection is left alone.
    if (item == m_editingItem || item->element()->isLocked())
        return false;
    LayerItem* layerItem = currentLayerItem();
    LayerSelectionModel* selection = currentLayer()->selectionModel();
    if (Element* parent = item->element()->parent()) {
        if (parent->isLocked() || parent->isType("summaryControl"))
            return true;
        // The first press on a member selects its group. Once the group or one of its members is
        // selected, a press addresses the member directly.
        if (!parent->isSelected() && !parent->isChildSelected()) {
            item = layerItem->elementItem(parent->id());
            if (!item) {
                m_mouseMode = MouseMode::RubberBand;
                return true;
            }
        }
    }
    // Read again because the item may have been replaced by the group's item above.
    Element* element = item->element();
    if (element->isLocked()) {
        m_mouseMode = MouseMode::RubberBand;
    } else if (!getTransformGrip(item) && !element->isSelected()) {
        if (hasControl(event)) {
            // Adding a further element to the selection ends editing in place, which is meant for
            // one element at a time.
            leaveEditMode();
            selection->selectElement(element, false);
        } else {
            selection->selectElement(element, true);
        }
        // The press has settled the selection of this member, so the release must not run its
        // click-through.
        if (element->parent())
            m_mouseMode = MouseMode::Decided;
    }
    event->accept();
    // A right press stops here so that it cannot start a drag; a left press goes on to the item,
    // which can be dragged at once.
    return event->button() == Qt::RightButton;
}

bool PageGraphicsView::effectMousePressEvent(QGraphicsItem* item, QMouseEvent* event)
{
    // With no lookup set, or no effect behind the label, the press is passed on unhandled.
    Effect* effect = effectLabelLookup() ? effectLabelLookup()(item) : nullptr;
    if (!effect)
        return false;
    PageSelectionModel* pageSelection = page()->selectionModel();
    if (hasControl(event) && pageSelection->selectedEffects().contains(effect)) {
        pageSelection->unselectEffect(effect);
    } else {
        const Element* element = effect->element();
        // The element selection survives only if the effect belongs to a selected element; an
        // effect of another element, or of none, clears it first.
        if (!element || !element->isSelected())
            currentLayer()->selectionModel()->unselectAllElements();
        pageSelection->selectEffect(effect, !hasControl(event));
    }
    event->accept();
    return event->button() == Qt::RightButton;
}

bool PageGraphicsView::exerciseTipMousePressEvent(QGraphicsItem*, QMouseEvent* event)
{
    // Rebuilt on each press, so ids of elements that have since left the exercise do not linger.
    m_highlightedExerciseIds.clear();
    for (const Id id : currentLayer()->exerciseElements())
        m_highlightedExerciseIds.append(id);
    if (!m_highlightedExerciseIds.isEmpty() && page())
        page()->selectionModel()->highlightElements(m_highlightedExerciseIds);
    event->accept();
    return event->button() == Qt::RightButton;
}

bool PageGraphicsView::panMove(QMouseEvent* event)
{
    const QPoint p = event->pos();
    // The content follows the pointer: moving from x = 100 to x = 90 raises the scroll value by
    // 10.
    horizontalScrollBar()->setValue(m_lastPanPos.x() + horizontalScrollBar()->value() - p.x());
    verticalScrollBar()->setValue(m_lastPanPos.y() + verticalScrollBar()->value() - p.y());
    // Both points pass through the same mapping, so the scroll just made cancels out and the
    // difference is the step in scene units.
    const QPointF moved = mapToScene(m_lastPanPos) - mapToScene(p);
    const QPointF d(std::abs(moved.x()), std::abs(moved.y()));
    const QRectF rect = m_scene->sceneRect();
    // The scene rectangle grows on both sides by the length of the step, so that the scroll bars
    // do not run out of range while panning.
    m_scene->setSceneRect(rect.adjusted(-d.x(), -d.y(), d.x(), d.y()));
    // Each move measures from the last one; without this the whole distance would be added again
    // every time.
    m_lastPanPos = p;
    emit centerChanged(false);
    event->accept();
    return true;
}

QList<QGraphicsItem*> PageGraphicsView::hoveredItems(const QPoint& viewPos) const
{
    // While a handle drags, it stays under the pointer and is the first transform item met from the top; finding it
    // among every item of an unindexed scene would cost each step of the drag time in proportion to the page.
    QGraphicsItem* grabber = m_mousePressed ? m_scene->mouseGrabberItem() : nullptr;
    if (grabber && isTransformItem(grabber))
        return {grabber};
    return items(viewPos);
}

bool PageGraphicsView::hoverMove(QMouseEvent* event)
{
    const QPointF scenePos = mapToScene(event->pos());
    for (QGraphicsItem* item : hoveredItems(event->pos())) {
        // The background clears a hand cursor left from panning once the space key is up. The
        // search then goes on, since an item further down may still matter.
        if (item->type() == item_type::kPageBackground && !m_spacePressed) {
            if (viewport()->cursor().shape() == Qt::OpenHandCursor)
                viewport()->setCursor(Qt::ArrowCursor);
            continue;
        }
        if (ElementItem* element = PageGraphicsScene::ancestorElementItem(item)) {
            if (m_spacePressed) {
                if (isSameCursor(viewport()->cursor(), style_resources::cursors::moveCursor())) {
                    // Held space turns an element's move cursor into the open hand; the branch
                    // below turns it back on the first move after the key is released.
                    element->setCursor(Qt::OpenHandCursor);
                    return false;
                }
            } else if (element->cursor().shape() == Qt::OpenHandCursor) {
                element->setCursor(style_resources::cursors::moveCursor());
            }
            // These two types show a different cursor depending on the spot within the element, so
            // it is worked out on every move.
            if (element->element()->isType("radioButton") || element->element()->isType("checkBox"))
                element->setCursor(element->interactiveCursor(element->mapFromScene(scenePos)));
        }
        if (isTransformItem(item)) {
            TransformGrip* grip = relatedTransformGrip(item);
            // While the grip is moving its target, its cursor stays as it was when the drag began.
            if (grip && !grip->isTranslating()) {
                grip->updateCursor(scenePos);
                event->accept();
            }
            // Compared for equality, so Alt with Shift or Ctrl makes no copy.
            const bool altOnly = event->modifiers() == Qt::AltModifier;
            if (grip && m_mousePressed && grip->target() && grip->target()->element()->currentMode() != 2
                && !m_cloneDone && altOnly) {
                // Set before the copying, so one press gives one set of copies however many moves
                // follow. The release clears it for the next drag.
                m_cloneDone = true;
                cloneSelectedElements();
                return true;
            }
            // The first transform item ends the search, so nothing beneath it can change the
            // cursor.
            return false;
        }
    }
    return false;
}

bool PageGraphicsView::viewportMouseMoveEvent(QMouseEvent* event)
{
    const Page* shown = page();
    // Panning needs the space key still held and a story page. If either fails, the move is
    // handled as plain hovering, although the mode stays Panning until the release.
    if (m_mouseMode == MouseMode::Panning && m_spacePressed && shown && shown->isStoryPage())
        return panMove(event);
    if (m_mouseMode == MouseMode::RubberBand) {
        updateSelectionBox(event->pos());
        event->accept();
        return true;
    }
    return hoverMove(event);
}

bool PageGraphicsView::viewportMouseReleaseEvent(QMouseEvent* event)
{
    m_mousePressed = false;
    m_cloneDone = false;
    // The mode is copied and reset first, so every return below leaves the view ready for the next
    // press.
    const MouseMode mode = m_mouseMode;
    m_mouseMode = MouseMode::None;
    if (mode == MouseMode::RubberBand) {
        if (m_selectionBox && m_selectionBox->isVisible()) {
            m_selectionBox->hide();
            const QRectF rect = m_selectionBox->rect();
            // A band without area, such as a level drag of 50 by 0, selects nothing and clears the
            // selection, just like a click on empty ground, where no move has shown the box.
            if (rect.width() > 0 && rect.height() > 0)
                currentLayerItem()->selectElementItems(rect);
            else
                clearPageSelection();
            m_selectionBox->setRect(QRectF());
        } else {
            clearPageSelection();
        }
        return true;
    }
    if (mode == MouseMode::Panning)
        return true;
    // The press already chose what is selected, so the release only goes on to the items.
    if (mode == MouseMode::Decided)
        return false;
    if (event->button() == Qt::RightButton)
        return true;
    const QPointF release = mapToScene(event->pos());
    const QPointF moved = release - m_pressScenePos;
    // A shift of 1 by 0.5 adds up to 1.5 and is a click; 1.2 by 0.9 gives 2.1 and is a drag. Being
    // in scene units, the tolerance covers more pixels the further the view is zoomed in.
    if (std::abs(moved.x()) + std::abs(moved.y()) >= kClickDistance)
        return false;
    QGraphicsItem* item = itemAt(event->pos());
    TransformGrip* grip = item && isTransformItem(item) ? relatedTransformGrip(item) : nullptr;
    ElementItem* group = grip ? grip->target() : nullptr;
    ElementItem* top = topElementItem(event->pos());
    // Clicking into a group takes two clicks. The first selects the group; its grip may lie under
    // the pointer by the release, but m_pressOnGrip is still false and the group stays selected.
    // The second click starts on the grip and reaches the member.
    if (!m_pressOnGrip || !group || !group->element()->isType("group") || !top || top->element()->isSelected()
        || top->element()->isLocked())
        return false;
    hideTransformGrip(nullptr, true);
    LayerSelectionModel* selection = currentLayer()->selectionModel();
    // With Ctrl the click drops the group from the selection and does not replace it with the
    // member.
    if (hasControl(event))
        selection->unselectElement(group->element());
    else
        selection->selectElement(top->element(), true);
    // False even after a change of selection: the items that received the press must also get the
    // release to end their mouse grab.
    return false;
}
