/*
 * Keeps a pool of transform grips, shows one on each selected item that may have it, and carries a
 * drag on one grip over to the rest of the selection. A drag runs through
 * onAboutToBeginTransform(), then the move, rotation or resize slot for each change, then
 * onTransformFinished(), which yields one undo step from the generator. m_grips lists the grips
 * made, m_freeGrips those waiting for use, and m_gripsByItem the ones in use by their item. These
 * three must change together: a grip on an item belongs in the map and not in the free list.
 */
#include "editor/canvas/view/canvas_grips.h"

#include "editor/canvas/grips/abstract_transform_item.h"
#include "editor/canvas/grips/transform_grip.h"
#include "editor/canvas/grips/transform_item.h"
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

// Guards the cast to TransformItem in onMultiResize(). A type may be listed here just when its
// frame really is a TransformItem, for the static cast checks nothing.
bool isResizableFrame(int type)
{
    using namespace item_type;
    return type == kTransform || type == kArrowTransform || type == kHintTransform || type == kStarTransform;
}

} // namespace

CanvasGrips::CanvasGrips(PageGraphicsView& view)
    : m_view(view)
    , m_document(view.pageScene())
    , m_undoGenerator(std::make_unique<PageGraphicsView::UndoCommandGenerator>(view))
{}

CanvasGrips::~CanvasGrips() = default;

// The viewport's origin in screen coordinates together with the view's size. New grips get it as
// their area when they are shown.
QRectF CanvasGrips::globalViewRect() const
{
    return QRectF(m_view.mapToGlobal(QPoint(0, 0)), m_view.size());
}

// Free grips are updated too, so a grip that is used again later has the current scale.
void CanvasGrips::setViewScale(double scale)
{
    for (TransformGrip* grip : qAsConst(m_grips))
        grip->setViewScale(scale);
}

void CanvasGrips::setAreaRect(const QRectF& globalRect)
{
    for (TransformGrip* grip : qAsConst(m_grips))
        grip->setAreaRect(globalRect);
}

// Takes a grip out of the free list or makes a new one. The caller must then either enter it in
// m_gripsByItem or put it back into the free list; otherwise no later call would find it free.
TransformGrip* CanvasGrips::takeTransformGrip()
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
    auto* grip = new TransformGrip(&m_view);
    // The new grip goes into m_grips but not into m_freeGrips, as it is about to be used.
    m_grips.append(grip);
    // A grip made now has missed the earlier calls of setViewScale(), so it takes the scale from
    // the scene.
    grip->setViewScale(m_document.scene()->scale());
    // Connected once, when the grip is made. Connecting again at each reuse would run the slots
    // several times for one signal.
    connect(grip, &TransformGrip::aboutToTransform, this, &CanvasGrips::onAboutToBeginTransform);
    connect(grip, &TransformGrip::moving, this, &CanvasGrips::onMultiMove);
    connect(grip, &TransformGrip::rotating, this, &CanvasGrips::onMultiRotation);
    connect(grip, &TransformGrip::resizing, this, &CanvasGrips::onMultiResize);
    connect(grip, &TransformGrip::finished, this, &CanvasGrips::onTransformFinished);
    return grip;
}

// Must be called once for a grip in use. A second call would put it into the free list twice, and
// two items could then be given the same grip.
void CanvasGrips::releaseGrip(TransformGrip* grip, bool force)
{
    // The target is read before hide(), because a grip without a target counts as not shown
    // elsewhere in this class.
    m_gripsByItem.remove(grip->target());
    grip->hide(force);
    m_freeGrips.append(grip);
}

// The map alone is not trusted: the grip must still name the item as its target. An outdated entry
// gives null, as does a null item.
TransformGrip* CanvasGrips::getTransformGrip(ElementItem* item) const
{
    TransformGrip* grip = item ? m_gripsByItem.value(item) : nullptr;
    return grip && grip->target() == item ? grip : nullptr;
}

TransformGrip* CanvasGrips::relatedTransformGrip(QGraphicsItem* item) const
{
    for (TransformGrip* grip : m_grips) {
        if (grip->isAncestorOf(item))
            return grip;
    }
    return nullptr;
}

// False means that the item must not have a grip, and showOrHideGrip() then hides the one it may
// have. True means that there is nothing to hide, even when no new grip came up.
bool CanvasGrips::showTransformGrip(ElementItem* item)
{
    const Element* element = item->element();
    // While one of its states is edited, an element stays selected only to stand for the state.
    if (!m_view.transformGripsShown() || element->isLocked() || !item->isVisible() || element->isType("summaryControl")
        || (element->isType("group") && element->isChildLocked()) || state_util::isEditingStateOf(element))
        return false;
    // Keeps the present grip as it is, so repeated selection signals neither restart it nor take
    // another from the pool.
    if (getTransformGrip(item))
        return true;
    TransformGrip* grip = takeTransformGrip();
    // A grip that does not come up goes straight back to the free list and never enters the map.
    if (!grip->show(item, globalViewRect())) {
        m_freeGrips.append(grip);
        return true;
    }
    m_gripsByItem.insert(item, grip);
    // The item being edited keeps its mode. The hiding code makes the same exception, so showing
    // and hiding grips does not disturb an open edit.
    if (item != m_view.editingItem())
        item->setCurrentMode(1);
    // Uses the pointer position that onSelectedElementsChanged() fetched for its whole pass, and
    // asks for a fresh one when called from elsewhere.
    grip->updateCursor(m_cursorScenePos ? *m_cursorScenePos : cursorScenePos());
    item->onTransformGripShown();
    return true;
}

// With an item, hides that item's grip; with null, hides all of them and the move frame. The
// result tells whether any grip was in use.
bool CanvasGrips::hideTransformGrip(ElementItem* item, bool force)
{
    if (item) {
        TransformGrip* grip = getTransformGrip(item);
        if (!grip)
            return false;
        // Asked before the release, since the grip is hidden and free for another item after it.
        const bool transformed = grip->hasTransformed();
        if (item != m_view.editingItem())
            item->setCurrentMode(0);
        releaseGrip(grip, force);
        if (transformed)
            m_view.updateSceneRect();
        return true;
    }
    if (m_moveFrame)
        m_moveFrame->hide();
    bool hidden = false;
    for (TransformGrip* grip : qAsConst(m_grips)) {
        ElementItem* target = grip->target();
        // A grip without a target is in the free list already. Releasing it again would enter it
        // there twice.
        if (!target)
            continue;
        if (target != m_view.editingItem())
            target->setCurrentMode(0);
        // Releasing changes the map and the free list but not m_grips, so the loop may go on over
        // it.
        releaseGrip(grip, force);
        hidden = true;
    }
    // The scene rectangle is updated once after the loop rather than for each grip.
    if (hidden)
        m_view.updateSceneRect();
    return hidden;
}

bool CanvasGrips::isTransforming() const
{
    for (TransformGrip* grip : m_grips) {
        if (grip->isTranslating())
            return true;
    }
    return false;
}

// One shown grip is enough for true.
bool CanvasGrips::areMultiGripsShown() const
{
    for (TransformGrip* grip : m_grips) {
        if (grip->target())
            return true;
    }
    return false;
}

void CanvasGrips::resetGrips()
{
    for (TransformGrip* grip : qAsConst(m_grips))
        grip->reset();
    m_gripsByItem.clear();
    // Assigned rather than appended, so each grip is in the free list exactly once, whether it was
    // in use or free before.
    m_freeGrips = m_grips;
}

// Must be paired with endGrabSnapshot(), which brings the frames back.
void CanvasGrips::beginToGrabSnapshot()
{
    for (TransformGrip* grip : qAsConst(m_grips)) {
        // The frame of a grip that is being dragged stays visible, so a snapshot taken during a
        // drag does not interrupt it.
        if (AbstractTransformItem* frame = grip->transformItem(); frame && !grip->isTranslating())
            frame->hide();
    }
    // The move frame is no part of the page either.
    m_moveFrameHiddenForGrab = m_moveFrame && m_moveFrame->isVisible();
    if (m_moveFrameHiddenForGrab)
        m_moveFrame->hide();
}

void CanvasGrips::endGrabSnapshot()
{
    for (TransformGrip* grip : qAsConst(m_grips)) {
        // Frames come back by their target, not by a remembered flag, so those of free grips stay
        // hidden.
        if (AbstractTransformItem* frame = grip->transformItem(); frame && grip->target())
            frame->show();
    }
    // The move frame has no target to go by, hence the flag: one that was hidden before the
    // snapshot stays hidden.
    if (m_moveFrameHiddenForGrab && m_moveFrame)
        m_moveFrame->show();
    m_moveFrameHiddenForGrab = false;
}

// Expects a current layer item, which onSelectedElementsChanged() has checked. Elements without an
// item on that layer are passed over.
void CanvasGrips::showOrHideGrip(const Element* element)
{
    LayerItem* layerItem = m_document.currentLayerItem();
    ElementItem* item = layerItem->elementItem(element->id());
    if (!item)
        return;
    // An element loses its grip in two cases: it is no longer selected, or it is selected but
    // showTransformGrip() does not allow one, for example because it is locked.
    if (!element->isSelected() || !showTransformGrip(item))
        hideTransformGrip(item, false);
}

QPointF CanvasGrips::cursorScenePos() const
{
    return m_view.mapToScene(m_view.mapFromGlobal(QCursor::pos()));
}

void CanvasGrips::onSelectedElementsChanged()
{
    LayerItem* layerItem = m_document.currentLayerItem();
    const Layer* layer = m_document.currentLayer();
    if (!layerItem || !layer)
        return;
    // Asking the window system where the pointer is takes a round trip; one serves every grip shown here.
    m_cursorScenePos = cursorScenePos();
    // Clears the stored position on each way out, so a grip shown later does not use a place that
    // the pointer has left.
    const auto forget = qScopeGuard([this] { m_cursorScenePos.reset(); });
    // Comes before the grips are changed, because they leave the mode of the item being edited
    // alone. An item still in edit mode would keep its mode although it is no longer selected.
    if (m_view.editingItem() && !m_view.editingItem()->element()->isSelected())
        m_view.leaveEditMode();
    if (layer->selectionModel()->selectedElements().isEmpty()) {
        hideTransformGrip(nullptr, false);
        return;
    }
    if (!m_view.isReadOnly())
        layerItem->executeClip();
    // Goes over the elements whether selected or not, since this is also where a deselected one
    // gives up its grip. The elements that belong to states are visited beside the element or
    // child that has them.
    for (const Element* element : layer->elementManager()->elements()) {
        for (const Element* child : element->children()) {
            showOrHideGrip(child);
            for (const Element* inState : child->allStatesElements())
                showOrHideGrip(inState);
        }
        showOrHideGrip(element);
        for (const Element* inState : element->allStatesElements())
            showOrHideGrip(inState);
    }
}

void CanvasGrips::onElementItemAdded(ElementItem*)
{
    const Page* shown = m_document.page();
    if (shown && shown->isStoryPage())
        m_view.resizeSceneRect();
    else
        m_view.updateSceneRect();
    m_view.setFocus(Qt::OtherFocusReason);
}

// Brings the grip in line with one change of the element. Kinds of change that are not tested here
// leave the grips alone.
void CanvasGrips::onElementItemChanged(ElementItem* item, int change)
{
    const Element* element = item->element();
    if (change == element_change::CurrentState) {
        // The frame of an element with states, or of the look of one of them that a click chose, stands where the look
        // of the state shown stands; a thumbnail of the state strip under the pointer shows another state.
        for (auto shown = m_gripsByItem.cbegin(); shown != m_gripsByItem.cend(); ++shown) {
            const ElementItem* target = shown.key();
            if (target == item || target->element()->stateParentElement() == element) {
                if (TransformGrip* grip = getTransformGrip(shown.key()))
                    grip->onTargetUpdated();
            }
        }
        return;
    }
    if (element_change::isGeometry(change) || change == element_change::TextBoxSize
        || change == element_change::CornerRadius) {
        if (TransformGrip* grip = getTransformGrip(item)) {
            // Changed geometry moves the frame of a grip that is in use; it never brings up a new
            // one. On a locked or hidden element the grip goes away instead.
            if (!element->isLocked() && element->isVisible())
                grip->onTargetUpdated();
            else
                hideTransformGrip(item, false);
        }
    } else if (change == element_change::Locked) {
        // The selection outlasts the lock, so unlocking a selected element brings its grip back
        // without a new click. Visibility below works the same way.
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

void CanvasGrips::onElementItemRemoved(ElementItem* item)
{
    // The edit ends and the grip is released while the item can still be used; afterwards neither
    // may refer to it.
    if (item == m_view.editingItem())
        m_view.leaveEditMode();
    hideTransformGrip(item, false);
    const Page* shown = m_document.page();
    if (shown && shown->isStoryPage())
        m_view.resizeSceneRect();
    else
        m_view.updateSceneRect();
    m_document.scene()->guideline().clean();
}

// Has to be run by a grip's signal, since sender() is null in a direct call and the method then
// returns at once.
void CanvasGrips::onAboutToBeginTransform(int kind)
{
    auto* sender = qobject_cast<TransformGrip*>(QObject::sender());
    LayerItem* layerItem = m_document.currentLayerItem();
    if (!sender || !layerItem)
        return;
    // From here until the end of the transform, takeTransformGrip() prefers a free grip that is
    // still dragging.
    m_transformActive = true;
    m_undoGenerator->begin(kind);
    QList<ElementItem*> targets{sender->target()};
    for (ElementItem* item : layerItem->unlockedSelectedElementItems()) {
        TransformGrip* grip = getTransformGrip(item);
        // The grip under the pointer sent the signal and has begun by itself, so just the others
        // are told to begin.
        if (grip && grip != sender) {
            grip->beginToTransform(kind);
            targets.append(item);
        }
    }
    m_document.scene()->guideline().setTargets(targets);
    if (kind == AbstractTransformItem::kMove) {
        // Covers the whole unlocked selection, not just the dragged item.
        const QRectF bounds = ElementItem::itemsSceneRect(layerItem->unlockedSelectedElementItems());
        // Made at the first move and then kept for later ones. addItem() hands it to the scene.
        if (!m_moveFrame) {
            m_moveFrame = new ElementsMoveFrameItem(nullptr);
            // The frame comes flagged as drawing nothing; here it outlines the moved selection.
            m_moveFrame->setFlag(QGraphicsItem::ItemHasNoContents, false);
            m_moveFrame->setZValue(kMoveFrameZValue);
            m_document.scene()->addItem(m_moveFrame);
        }
        m_moveFrame->setViewScale(m_document.scene()->scale());
        m_moveFrame->setPos(bounds.topLeft());
        m_moveFrameAnchor = sender->target();
        // Keeps the distance between the frame's corner and the dragged item. With the bounds at
        // (100, 50) and the item at (130, 80) it is (-30, -30); once the item has reached (150,
        // 80), onMultiMove() puts the frame at (120, 50).
        m_moveFrameOffset = bounds.topLeft() - sender->target()->scenePos();
        m_moveFrame->setRect(QRectF(0, 0, bounds.width(), bounds.height()));
        m_moveFrame->show();
    }
}

void CanvasGrips::onMultiMove(const QPointF&)
{
    LayerItem* layerItem = m_document.currentLayerItem();
    if (!layerItem)
        return;
    const QList<ElementItem*> items = layerItem->transformingElementItems();
    // Move signals come many times during one drag. The change is opened at the first of them, and
    // the later ones add to it.
    if (!m_undoGenerator->isPending()) {
        QList<Element*> elements;
        for (ElementItem* item : items)
            elements.append(item->elementToEdit());
        m_undoGenerator->begin(elements, ztc::PropertyType::Layout);
    }
    // Every moved item moves by the same distance in the scene, so the frame follows the one being dragged.
    if (m_moveFrame && m_moveFrameAnchor)
        m_moveFrame->setPos(m_moveFrameAnchor->scenePos() + m_moveFrameOffset);
    else if (m_moveFrame)
        m_moveFrame->setPos(ElementItem::itemsSceneRect(items).topLeft());
    m_document.scene()->guideline().update();
}

void CanvasGrips::onMultiRotation(double deltaAngle)
{
    auto* sender = qobject_cast<TransformGrip*>(QObject::sender());
    const Layer* layer = m_document.currentLayer();
    LayerItem* layerItem = m_document.currentLayerItem();
    if (!layerItem || !layer)
        return;
    const QList<Element*> elements = layer->selectionModel()->unlockedSelectedElementsToEdit();
    m_undoGenerator->begin(elements, ztc::PropertyType::Layout);
    for (Element* element : elements) {
        ElementItem* item = layerItem->elementItem(element->id());
        TransformGrip* grip = getTransformGrip(item);
        // The angle is added to each item's own rotation, so the items keep their differences:
        // with 5 added, one at 30 goes to 35 and one at 90 to 95. The sender is left out, as its
        // own grip turns it.
        if (grip && grip != sender && element->isRotatable())
            item->setRotation(item->rotation() + deltaAngle);
    }
    m_document.scene()->guideline().clean();
}

void CanvasGrips::onMultiResize(int handle, const QPointF& from, const QPointF& to, Qt::KeyboardModifiers modifiers)
{
    auto* sender = qobject_cast<TransformGrip*>(QObject::sender());
    const Layer* layer = m_document.currentLayer();
    LayerItem* layerItem = m_document.currentLayerItem();
    if (!sender || !layerItem || !layer)
        return;
    const QList<Element*> elements = layer->selectionModel()->unlockedSelectedElementsToEdit();
    m_undoGenerator->begin(elements, ztc::PropertyType::Layout);
    // From now on only the height of an auto-sized text follows its content; the width stays as resized.
    if (const Page* shown = m_document.page())
        m_undoGenerator->addRule(undo_cmds::keepResizedWidth(*shown, elements, nullptr));
    // Dragging the end of a line changes that line alone; the rest of the selection keeps its
    // size.
    if (element_util::isLineType(sender->target()->element()->type())) {
        m_document.scene()->guideline().clean();
        return;
    }
    for (Element* element : elements) {
        ElementItem* item = layerItem->elementItem(element->id());
        TransformGrip* grip = getTransformGrip(item);
        if (!grip)
            continue;
        // The grip of a group becomes transparent while the resize lasts. onTransformFinished()
        // sets it back to 1.
        if (element->isType("group"))
            grip->setAlpha(0.0);
        // A grip may have no frame, or one of another class, so both are tested before the cast.
        // Lines are left out, and so is the sender, whose own drag resizes it.
        AbstractTransformItem* frame = grip->transformItem();
        if (grip != sender && !element_util::isLineType(element->type()) && frame && isResizableFrame(frame->type()))
            static_cast<TransformItem*>(frame)->resizeTarget(handle, from, to, modifiers);
    }
    m_document.scene()->guideline().clean();
}

void CanvasGrips::onTransformFinished(int kind)
{
    auto* sender = qobject_cast<TransformGrip*>(QObject::sender());
    const Layer* layer = m_document.currentLayer();
    LayerItem* layerItem = m_document.currentLayerItem();
    if (!layerItem || !layer)
        return;
    m_transformActive = false;
    // The single place where a drag becomes an undo step, so the moves, turns or sizes of all the
    // items are undone together.
    m_view.yieldStep(m_undoGenerator->finish(kind));
    for (ElementItem* item : layerItem->unlockedSelectedElementItems()) {
        TransformGrip* grip = getTransformGrip(item);
        if (!grip)
            continue;
        if (item->element()->isType("group"))
            grip->setAlpha(1.0);
        // The sender has ended its transform already, which is what its signal reports; the others
        // are ended here.
        if (grip != sender)
            grip->endTransform();
    }
    m_document.scene()->guideline().clean();
    if (m_moveFrame)
        m_moveFrame->hide();
    // Forgotten at the end of each drag, so a later move cannot follow an item that has since been
    // removed.
    m_moveFrameAnchor = nullptr;
    m_view.updateSceneRect();
}

// Moves the unlocked selection by whole steps without a grip. The change is opened before the
// first setter and closed after the last, so one call makes a single change for all the elements.
void CanvasGrips::nudge(int dx, int dy)
{
    const Layer* layer = m_document.currentLayer();
    if (!m_view.isEditable() || !layer)
        return;
    const QList<Element*> elements = layer->selectionModel()->unlockedSelectedElementsToEdit();
    if (elements.isEmpty())
        return;
    m_undoGenerator->begin(elements, ztc::PropertyType::Layout);
    for (Element* element : elements) {
        const ztc::PropertyLayout& layout = element->model()->GetLayout();
        // An axis with a distance of 0 is not written at all: nudge(0, -1) on an element at (40,
        // 25) sets y to 24 and leaves x alone.
        if (dx != 0)
            element->setX(layout.x + dx);
        if (dy != 0)
            element->setY(layout.y + dy);
    }
    m_undoGenerator->end(0);
}
