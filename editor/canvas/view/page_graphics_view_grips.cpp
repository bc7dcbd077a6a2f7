// The transform grips of the selected elements, and the transforms of several elements at once.

#include "editor/canvas/grips/abstract_transform_item.h"
#include "editor/canvas/grips/transform_grip.h"
#include "editor/canvas/grips/transform_item.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/canvas/view/undo_command_generator.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/states/state_util.h"
#include "editor/items/decorations/elements_move_frame_item.h"
#include "editor/items/decorations/grip_style.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/item_types.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/items/snapping/guideline.h"
#include "editor/undo/elements/resize_rules.h"
#include "model/elements/element_text.h"
#include "model/properties/property_layout.h"

#include <QCursor>
#include <QScopeGuard>

namespace {

// The frame around the elements of a multi-element move lies above the elements and below the grips.
constexpr double kMoveFrameZValue = 35000;

// onMultiResize() casts a frame to TransformItem on the strength of this answer, so a type may be
// listed here only if its class derives from TransformItem.
bool isResizableFrame(int type)
{
    using namespace item_type;
    return type == kTransform || type == kArrowTransform || type == kHintTransform || type == kStarTransform;
}

} // namespace

// Grips are pooled: m_grips holds each one ever made, m_freeGrips those that serve no element. A
// new one is made only when none is free. The caller must either enter the returned grip in
// m_gripsByItem or put it back among the free ones, otherwise it is lost to the pool.
TransformGrip* PageGraphicsView::takeTransformGrip()
{
    // During a transform a freed grip may still be dragging its frame; it serves again first, so the drag goes on.
    if (m_transformActive) {
        for (int i = 0; i < m_freeGrips.size(); ++i) {
            if (m_freeGrips[i]->isTranslating())
                return m_freeGrips.takeAt(i);
        }
    }
    if (!m_freeGrips.isEmpty())
        return m_freeGrips.takeLast();
    auto* grip = new TransformGrip(this);
    m_grips.append(grip);
    grip->setViewScale(m_scene->scale());
    // The connections are made once and last through every reuse of the grip. Most of these slots
    // ask sender() which grip is being dragged, so they must be reached through the signals and
    // not called directly.
    connect(grip, &TransformGrip::aboutToTransform, this, &PageGraphicsView::onAboutToBeginTransform);
    connect(grip, &TransformGrip::moving, this, &PageGraphicsView::onMultiMove);
    connect(grip, &TransformGrip::rotating, this, &PageGraphicsView::onMultiRotation);
    connect(grip, &TransformGrip::resizing, this, &PageGraphicsView::onMultiResize);
    connect(grip, &TransformGrip::finished, this, &PageGraphicsView::onTransformFinished);
    return grip;
}

void PageGraphicsView::releaseGrip(TransformGrip* grip, bool force)
{
    // The target is the key of the map, so it is read before hide() gets a chance to change it.
    m_gripsByItem.remove(grip->target());
    grip->hide(force);
    m_freeGrips.append(grip);
}

TransformGrip* PageGraphicsView::getTransformGrip(ElementItem* item) const
{
    TransformGrip* grip = item ? m_gripsByItem.value(item) : nullptr;
    // An entry counts only while the grip still targets the item; a stale entry, like a null item,
    // reads as no grip.
    return grip && grip->target() == item ? grip : nullptr;
}

TransformGrip* PageGraphicsView::relatedTransformGrip(QGraphicsItem* item) const
{
    for (TransformGrip* grip : m_grips) {
        if (grip->isAncestorOf(item))
            return grip;
    }
    return nullptr;
}

// False means that the element may not have a grip now, and showOrHideGrip() takes it as the order
// to remove one. True does not promise a visible grip: it is also returned when the grip itself
// declines to show.
bool PageGraphicsView::showTransformGrip(ElementItem* item)
{
    const Element* element = item->element();
    // While one of its states is edited, an element stays selected only to stand for the state.
    if (element->isLocked() || !item->isVisible() || element->isType("summaryControl")
        || (element->isType("group") && element->isChildLocked()) || state_util::isEditingStateOf(element))
        return false;
    // Makes repeated calls harmless: an item never takes a second grip from the pool.
    if (getTransformGrip(item))
        return true;
    TransformGrip* grip = takeTransformGrip();
    if (!grip->show(item, globalViewRect())) {
        // A grip that declined goes straight back to the pool, without a map entry and without
        // touching the item's mode.
        m_freeGrips.append(grip);
        return true;
    }
    m_gripsByItem.insert(item, grip);
    // Mode 1 goes with having a grip, and hideTransformGrip() sets it back to 0. The item being
    // edited is left out in both places, because a change of mode would disturb its editing.
    if (item != m_editingItem)
        item->setCurrentMode(1);
    // Uses the position that onSelectedElementsChanged() stored for its whole pass; a call from
    // elsewhere finds none and asks for the pointer itself.
    grip->updateCursor(m_cursorScenePos ? *m_cursorScenePos : cursorScenePos());
    item->onTransformGripShown();
    return true;
}

bool PageGraphicsView::hideTransformGrip(ElementItem* item, bool force)
{
    if (item) {
        TransformGrip* grip = getTransformGrip(item);
        if (!grip)
            return false;
        // Asked before the release, while the grip still belongs to this item. The scene rectangle
        // is worked out again only if the item was really transformed.
        const bool transformed = grip->hasTransformed();
        if (item != m_editingItem)
            item->setCurrentMode(0);
        releaseGrip(grip, force);
        if (transformed)
            updateSceneRect();
        return true;
    }
    if (m_moveFrame)
        m_moveFrame->hide();
    bool hidden = false;
    // Walks m_grips and not the map, because releaseGrip() removes map entries during the loop.
    // Grips without a target are passed over, so they are not put among the free ones again.
    for (TransformGrip* grip : qAsConst(m_grips)) {
        ElementItem* target = grip->target();
        if (!target)
            continue;
        if (target != m_editingItem)
            target->setCurrentMode(0);
        releaseGrip(grip, force);
        hidden = true;
    }
    // One update after the loop serves all the grips that were hidden.
    if (hidden)
        updateSceneRect();
    return hidden;
}

bool PageGraphicsView::showTransformGrips(const QSet<ElementItem*>& items)
{
    for (ElementItem* item : items)
        showTransformGrip(item);
    return true;
}

void PageGraphicsView::selectItem(ElementItem* item)
{
    item->setSelected(true);
    // If the selection change has already brought up the grip, this call finds it and does
    // nothing.
    showTransformGrip(item);
}

void PageGraphicsView::unselectItem(ElementItem* item)
{
    item->setSelected(false);
    hideTransformGrip(item, false);
}

// Asks the grips themselves. m_transformActive is a different state: it lasts from
// onAboutToBeginTransform() to onTransformFinished().
bool PageGraphicsView::isTransforming() const
{
    for (TransformGrip* grip : m_grips) {
        if (grip->isTranslating())
            return true;
    }
    return false;
}

bool PageGraphicsView::areMultiGripsShown() const
{
    for (TransformGrip* grip : m_grips) {
        if (grip->target())
            return true;
    }
    return false;
}

// Frees all grips at once. Unlike hideTransformGrip() with a null item, it touches neither the
// modes of the items nor the scene rectangle.
void PageGraphicsView::resetGrips()
{
    for (TransformGrip* grip : qAsConst(m_grips))
        grip->reset();
    m_gripsByItem.clear();
    // Assigned rather than appended, so that a grip that was free already is not listed twice and
    // later handed to two elements.
    m_freeGrips = m_grips;
}

void PageGraphicsView::beginToGrabSnapshot()
{
    for (TransformGrip* grip : qAsConst(m_grips)) {
        // A frame that is being dragged stays visible: Qt takes the mouse grab from an item that
        // is hidden, which could cut the drag short.
        if (AbstractTransformItem* frame = grip->transformItem(); frame && !grip->isTranslating())
            frame->hide();
    }
    // The move frame is no part of the page either.
    m_moveFrameHiddenForGrab = m_moveFrame && m_moveFrame->isVisible();
    if (m_moveFrameHiddenForGrab)
        m_moveFrame->hide();
}

void PageGraphicsView::endGrabSnapshot()
{
    for (TransformGrip* grip : qAsConst(m_grips)) {
        // Grips without a target stay hidden; showing their frames would leave handles around
        // nothing.
        if (AbstractTransformItem* frame = grip->transformItem(); frame && grip->target())
            frame->show();
    }
    if (m_moveFrameHiddenForGrab && m_moveFrame)
        m_moveFrame->show();
    m_moveFrameHiddenForGrab = false;
}

// Brings one element's grip in line with its state: selected and allowed to have one, it gets or
// keeps it, otherwise it loses it. The caller must have checked that there is a current layer
// item.
void PageGraphicsView::showOrHideGrip(Element* element)
{
    LayerItem* layerItem = currentLayerItem();
    ElementItem* item = layerItem->elementItem(element->id());
    if (!item)
        return;
    if (!element->isSelected() || !showTransformGrip(item))
        hideTransformGrip(item, false);
}

QPointF PageGraphicsView::cursorScenePos() const
{
    return mapToScene(mapFromGlobal(QCursor::pos()));
}

// Matches the grips to the new selection by visiting the layer's elements one after another,
// whether selected or not, since deselected ones lose their grips in the same pass.
void PageGraphicsView::onSelectedElementsChanged()
{
    LayerItem* layerItem = currentLayerItem();
    Layer* layer = currentLayer();
    if (!layerItem || !layer)
        return;
    // Asking the window system where the pointer is takes a round trip; one serves every grip shown here.
    m_cursorScenePos = cursorScenePos();
    // The guard clears the position on every way out, so that a later single showTransformGrip()
    // does not place its cursor by an old one.
    const auto forget = qScopeGuard([this] { m_cursorScenePos.reset(); });
    // The edit ends before the grips are touched, so an item that is no longer selected gets its
    // mode reset like the others.
    if (m_editingItem && !m_editingItem->element()->isSelected())
        leaveEditMode();
    // With nothing selected, one call hides all the grips and the move frame as well, and the walk
    // is spared.
    if (layer->selectionModel()->selectedElements().isEmpty()) {
        hideTransformGrip(nullptr, false);
        return;
    }
    if (!m_readOnly)
        layerItem->executeClip();
    // Children of groups and the elements of states have items and grips of their own, so each
    // level is visited separately.
    for (Element* element : layer->elementManager()->elements()) {
        for (Element* child : element->children()) {
            showOrHideGrip(child);
            for (Element* inState : child->allStatesElements())
                showOrHideGrip(inState);
        }
        showOrHideGrip(element);
        for (Element* inState : element->allStatesElements())
            showOrHideGrip(inState);
    }
}

void PageGraphicsView::onElementItemAdded(ElementItem*)
{
    const Page* shown = page();
    if (shown && shown->isStoryPage())
        resizeSceneRect();
    else
        updateSceneRect();
    // Takes the keyboard focus to the canvas, so that the next keys act on the new element.
    setFocus(Qt::OtherFocusReason);
}

void PageGraphicsView::onElementItemChanged(ElementItem* item, int change)
{
    const Element* element = item->element();
    if (element_change::isGeometry(change) || change == element_change::TextBoxSize
        || change == element_change::CornerRadius) {
        // A change of geometry only updates a grip that exists; it never brings one up.
        if (TransformGrip* grip = getTransformGrip(item)) {
            if (!element->isLocked() && element->isVisible())
                grip->onTargetUpdated();
            else
                hideTransformGrip(item, false);
        }
    } else if (change == element_change::Locked) {
        // Locking and hiding remove the grip with force. The way back is open only to selected
        // elements, and showTransformGrip() checks everything again: unlocking an element whose
        // item is still invisible brings no grip.
        if (element->isLocked())
            hideTransformGrip(item, true);
        else if (element->isSelected())
            showTransformGrip(item);
    } else if (change == element_change::Visible) {
        if (!element->isVisible())
            hideTransformGrip(item, true);
        else if (element->isSelected())
            showTransformGrip(item);
    }
}

void PageGraphicsView::onElementItemRemoved(ElementItem* item)
{
    // The pointer to the editing item must be dropped here, or the view would go on using an item
    // that has left the layer.
    if (item == m_editingItem) {
        item->setCurrentMode(0);
        m_editingItem = nullptr;
        updateSceneRect();
    }
    // The grip is released while the item can still be used, because its mode is set and it serves
    // as the key of the map.
    hideTransformGrip(item, false);
    const Page* shown = page();
    if (shown && shown->isStoryPage())
        resizeSceneRect();
    else
        updateSceneRect();
    m_scene->guideline().clean();
}

// The grip that the user drags reports the start, and the other selected grips are started with
// the same kind. From then on each further signal of the sender is passed on to them, until
// onTransformFinished() closes the step for all.
void PageGraphicsView::onAboutToBeginTransform(int kind)
{
    auto* sender = qobject_cast<TransformGrip*>(QObject::sender());
    LayerItem* layerItem = currentLayerItem();
    if (!sender || !layerItem)
        return;
    m_transformActive = true;
    // Opens the undo step by its kind; the elements are named by the first move, rotation or
    // resize that follows.
    m_undoGenerator->begin(kind);
    QList<ElementItem*> targets{sender->target()};
    for (ElementItem* item : layerItem->unlockedSelectedElementItems()) {
        TransformGrip* grip = getTransformGrip(item);
        // The sender has started by itself and is already in the target list; starting it again
        // would count it twice.
        if (grip && grip != sender) {
            grip->beginToTransform(kind);
            targets.append(item);
        }
    }
    m_scene->guideline().setTargets(targets);
    if (kind == AbstractTransformItem::kMove) {
        const QRectF bounds = ElementItem::itemsSceneRect(layerItem->unlockedSelectedElementItems());
        // The frame is made at the first move and reused afterwards, so its scale, position and
        // size are set anew each time.
        if (!m_moveFrame) {
            m_moveFrame = new ElementsMoveFrameItem(nullptr);
            // The frame comes flagged as drawing nothing; here it outlines the moved selection.
            m_moveFrame->setFlag(QGraphicsItem::ItemHasNoContents, false);
            m_moveFrame->setZValue(kMoveFrameZValue);
            m_scene->addItem(m_moveFrame);
        }
        m_moveFrame->setViewScale(m_scene->scale());
        m_moveFrame->setPos(bounds.topLeft());
        m_moveFrameAnchor = sender->target();
        // Keeps the distance from the dragged item to the frame's corner. With bounds at (100, 50)
        // and the item at (130, 80) it is (-30, -30); when the item reaches (150, 90),
        // onMultiMove() puts the frame at (120, 60).
        m_moveFrameOffset = bounds.topLeft() - sender->target()->scenePos();
        m_moveFrame->setRect(QRectF(0, 0, bounds.width(), bounds.height()));
        m_moveFrame->show();
    }
}

void PageGraphicsView::onMultiMove(const QPointF&)
{
    LayerItem* layerItem = currentLayerItem();
    if (!layerItem)
        return;
    const QList<ElementItem*> items = layerItem->transformingElementItems();
    // A drag sends many moves, but the elements are handed over only at the first, so that the
    // whole drag stays one undo step.
    if (!m_undoGenerator->isPending()) {
        QList<Element*> elements;
        for (ElementItem* item : items)
            elements.append(item->element());
        m_undoGenerator->begin(elements, ztc::PropertyType::Layout);
    }
    // Every moved item moves by the same distance in the scene, so the frame follows the one being dragged.
    if (m_moveFrame && m_moveFrameAnchor)
        m_moveFrame->setPos(m_moveFrameAnchor->scenePos() + m_moveFrameOffset);
    else if (m_moveFrame)
        m_moveFrame->setPos(ElementItem::itemsSceneRect(items).topLeft());
    m_scene->guideline().update();
}

// The angle is the change since the previous signal, not the total. Each element turns on its own:
// one at 30 degrees and one at 90 that receive 15 end at 45 and 105.
void PageGraphicsView::onMultiRotation(double deltaAngle)
{
    auto* sender = qobject_cast<TransformGrip*>(QObject::sender());
    Layer* layer = currentLayer();
    LayerItem* layerItem = currentLayerItem();
    if (!layerItem || !layer)
        return;
    const QList<Element*> elements = layer->selectionModel()->unlockedSelectedElements();
    m_undoGenerator->begin(elements, ztc::PropertyType::Layout);
    for (Element* element : elements) {
        ElementItem* item = layerItem->elementItem(element->id());
        TransformGrip* grip = getTransformGrip(item);
        // getTransformGrip() accepts a null item, so an element without an item is dropped here
        // before its item is used. The sender turns its own target.
        if (grip && grip != sender && element->isRotatable())
            item->setRotation(item->rotation() + deltaAngle);
    }
    m_scene->guideline().clean();
}

void PageGraphicsView::onMultiResize(int handle, const QPointF& from, const QPointF& to,
                                     Qt::KeyboardModifiers modifiers)
{
    auto* sender = qobject_cast<TransformGrip*>(QObject::sender());
    Layer* layer = currentLayer();
    LayerItem* layerItem = currentLayerItem();
    if (!sender || !layerItem || !layer)
        return;
    const QList<Element*> elements = layer->selectionModel()->unlockedSelectedElements();
    m_undoGenerator->begin(elements, ztc::PropertyType::Layout);
    // From now on only the height of an auto-sized text follows its content; the width stays as resized.
    if (const Page* shown = page())
        m_undoGenerator->addRule(undo_cmds::keepResizedWidth(*shown, elements, nullptr));
    // A line has no box whose handles could be matched to those of other elements, so its resize
    // is not passed on. The undo step and the width rule above are already in place for it.
    if (element_util::isLineType(sender->target()->element()->type())) {
        m_scene->guideline().clean();
        return;
    }
    for (Element* element : elements) {
        ElementItem* item = layerItem->elementItem(element->id());
        TransformGrip* grip = getTransformGrip(item);
        if (!grip)
            continue;
        if (element->isType("group"))
            grip->setAlpha(0.0);
        AbstractTransformItem* frame = grip->transformItem();
        if (grip != sender && !element_util::isLineType(element->type()) && frame && isResizableFrame(frame->type()))
            static_cast<TransformItem*>(frame)->resizeTarget(handle, from, to, modifiers);
    }
    m_scene->guideline().clean();
}

void PageGraphicsView::onTransformFinished(int kind)
{
    auto* sender = qobject_cast<TransformGrip*>(QObject::sender());
    Layer* layer = currentLayer();
    LayerItem* layerItem = currentLayerItem();
    if (!layerItem || !layer)
        return;
    // Cleared before the command is yielded, so that grips taken from then on come from the pool
    // in the ordinary way.
    m_transformActive = false;
    // One command covers all the transformed elements, so a single undo brings them all back.
    // Copies waiting from an Alt-drag are joined to it.
    yieldStep(m_undoGenerator->finish(kind));
    for (ElementItem* item : layerItem->unlockedSelectedElementItems()) {
        TransformGrip* grip = getTransformGrip(item);
        if (!grip)
            continue;
        if (item->element()->isType("group"))
            grip->setAlpha(1.0);
        if (grip != sender)
            grip->endTransform();
    }
    m_scene->guideline().clean();
    if (m_moveFrame)
        m_moveFrame->hide();
    // The anchor is valid for one drag only; its item may be gone before the next one starts.
    m_moveFrameAnchor = nullptr;
    updateSceneRect();
}

// Moves the unlocked selection by a distance in element coordinates, as one undo step. Locked
// elements stay where they are, and with none left no step is opened.
void PageGraphicsView::nudge(int dx, int dy)
{
    Layer* layer = currentLayer();
    if (!isEditable() || !layer)
        return;
    const QList<Element*> elements = layer->selectionModel()->unlockedSelectedElements();
    if (elements.isEmpty())
        return;
    // The step is opened before the first setX(), so that it starts from the old layouts.
    m_undoGenerator->begin(elements, ztc::PropertyType::Layout);
    for (Element* element : elements) {
        const ztc::PropertyLayout& layout = element->model()->GetLayout();
        // Only the axis that moves is written: moveLeft(5) on an element at x 40 sets x to 35 and
        // leaves y untouched.
        if (dx != 0)
            element->setX(layout.x + dx);
        if (dy != 0)
            element->setY(layout.y + dy);
    }
    m_undoGenerator->end(0);
}

void PageGraphicsView::moveLeft(int step)
{
    nudge(-step, 0);
}

void PageGraphicsView::moveRight(int step)
{
    nudge(step, 0);
}

void PageGraphicsView::moveUp(int step)
{
    // The y axis points down, so moving up takes a negative distance.
    nudge(0, -step);
}

void PageGraphicsView::moveDown(int step)
{
    nudge(0, step);
}
