/*
 * Keeps a document element and its graphics item in step. Rectangle changes of the element come in
 * through onElementChanged() or updateFromElement() and lead to setSceneRect(); what the canvas
 * does goes out through setRect(), setPosAndRect(), move() and itemChange(), which lead to
 * updateElementRect(). m_geometryReady keeps the two directions apart: it is false while
 * setSceneRect() runs, so that the item's own placing is not written back as an edit.
 * refreshSceneRect() passes a new position down to group members, and updateGroupGeometry() passes
 * it up to the surrounding group. State items are made, queried and destroyed through one
 * installed kit.
 */
#include "editor/items/element/element_item.h"

#include "base/util.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/document/states/state.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/items/states/state_item.h"
#include "editor/services/util/files.h"
#include "editor/services/util/geometry.h"
#include "editor/services/util/images.h"

#include <QFile>
#include <QPainter>
#include <QtDebug>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Changes of the rectangle below this, in every coordinate, are not worth a repaint.
constexpr double kRectTolerance = 0.1;
// Stored as an alpha of 0, an element still shows this faintly, so that it can be found.
constexpr double kLeastOpacity = 0.01;
// How the other elements show while an element's state is edited, when the author asks for it.
constexpr double kDimmedOpacity = 0.3;
// What grab() shows of a kind without a picture of its own.
const QColor kGrabShade(0, 0, 0, 102);

// Answers a reference to the owning pointer, so that setStateItemKit() can replace the kit or
// clear it. The default kit is built on the first call, and callers must reckon with null.
std::unique_ptr<StateItemKit>& installedStateItemKit()
{
    static std::unique_ptr<StateItemKit> kit = StateItem::defaultKit();
    return kit;
}

std::array<QPointF, 4> corners(const QRectF& rect)
{
    return {rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()};
}

/// The bounding rectangle of points, as QPolygonF::boundingRect() gives it. A drag asks for it for every moved element
/// at each step, so the points are not gathered on the heap.
class Bounds
{
public:
    void add(const QPointF& point)
    {
        // The first point sets both extremes. Starting from the default points at (0, 0) instead
        // would pull the origin into the bounds: (10, 10) and (20, 30) would give a box from (0,
        // 0).
        if (m_empty) {
            m_min = m_max = point;
            m_empty = false;
            return;
        }
        m_min = QPointF(std::min(m_min.x(), point.x()), std::min(m_min.y(), point.y()));
        m_max = QPointF(std::max(m_max.x(), point.x()), std::max(m_max.y(), point.y()));
    }
    QRectF rect() const { return m_empty ? QRectF() : QRectF(m_min, m_max); }

private:
    bool m_empty = true;
    QPointF m_min;
    QPointF m_max;
};

} // namespace

// The element is used without a check and must not be null; the layer item may be null, and then
// no revision is noted and no group is refitted. The geometry counts as not ready until the first
// setSceneRect() or setGeometryReady(true).
ElementItem::ElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : QGraphicsObject(parent)
    , m_layerItem(layerItem)
    , m_element(element)
{}

ElementItem::~ElementItem()
{
    // State items announce their items' going through the layer item and ask this item for it, so they go while
    // this item is whole rather than with its graphics children.
    removeAllStates();
}

// A margin set here lasts only while the automatic margin of that direction is off, since
// applyRect() overwrites an automatic one at the next new rectangle. Both start out automatic.
void ElementItem::setInteractiveMargin(double horizontal, double vertical)
{
    m_interactiveMarginX = horizontal;
    m_interactiveMarginY = vertical;
}

void ElementItem::setAutoInteractiveMargin(bool horizontal, bool vertical)
{
    m_autoInteractiveMarginX = horizontal;
    m_autoInteractiveMarginY = vertical;
}

int ElementItem::currentMode() const
{
    return m_element->currentMode();
}

// The element holds the mode, and it is written before the hook runs, so an override of
// onCurrentModeChanged() that asks currentMode() gets the new one.
void ElementItem::setCurrentMode(int mode)
{
    const int previous = m_element->currentMode();
    if (mode == previous)
        return;
    m_element->setCurrentMode(mode);
    onCurrentModeChanged(previous, mode);
}

void ElementItem::setSceneScale(double scale)
{
    if (qFuzzyCompare(scale, m_sceneScale))
        return;
    m_sceneScale = scale;
    onSceneScaleChanged(scale);
}

// Records membership only: the child's graphics parent stays as it is. Null and a child already
// listed are ignored, so the hook runs once per member.
void ElementItem::addChild(ElementItem* child)
{
    if (!child || m_children.contains(child))
        return;
    m_children.append(child);
    onChildAdded(child);
}

void ElementItem::removeChild(ElementItem* child)
{
    if (m_children.removeOne(child))
        onChildRemoved(child);
}

bool ElementItem::isChildSelected() const
{
    return std::any_of(m_children.begin(), m_children.end(),
                       [](const ElementItem* child) { return child->element()->isSelected(); });
}

bool ElementItem::isHitChild(const QPointF& scenePos) const
{
    return std::any_of(m_children.begin(), m_children.end(), [&scenePos](const ElementItem* child) {
        // The point is mapped into the child's own coordinates, so a rotated child is tested by
        // its turned rectangle and not by its larger bounding box.
        return child->rect().contains(child->mapFromScene(scenePos));
    });
}

int ElementItem::elementRotation() const
{
    return m_element->parent() ? m_element->localRotation() : m_element->rotation();
}

// Writes the bounding box of the turned rectangle, which is not the element's own rectangle; that
// one is written by updateElementRect(). It recurses through nested members, and each write counts
// once for its item and once for the layer.
void ElementItem::refreshSceneRect()
{
    m_element->setSceneRect(sceneRect());
    ++m_sceneRectWrites;
    if (m_layerItem)
        m_layerItem->noteSceneRectWritten();
    // A group's members go where it goes or turns, which Qt tells only the group.
    for (ElementItem* child : qAsConst(m_children))
        child->refreshSceneRect();
}

void ElementItem::setSceneRect(const QRectF& sceneRect, bool skipIfEqual, bool notify)
{
    // Without this, the setRotation() below would reach itemChange() as if the user had turned the
    // item, and would write rotation and rectangle back to the element.
    m_geometryReady = false;
    QPointF centre = sceneRect.center();
    // A member of a state stands in its state item, unless its state is being edited and it stands on the layer
    // item. Which one is what its parent item tells: while an edit ends, the page still edits the state when the
    // members go back into their state item.
    const bool inStateShownAsChild = m_element->isStateChild() && parentItem() != m_layerItem;
    // The centre is mapped, not the top-left corner, because the centre stays put when the item
    // turns. In a rotated parent, a mapped corner would place the item wrongly.
    if ((m_element->parent() || inStateShownAsChild) && parentItem())
        centre = parentItem()->mapFromScene(centre);
    const QSizeF size = sceneRect.size();
    // For a scene rectangle at (100, 50) of 200 x 100 on the layer, the centre is (200, 100), the
    // position (100, 50), the rectangle (0, 0, 200, 100) and the origin (100, 50), so any rotation
    // leaves the centre at (200, 100).
    setPos(centre - QPointF(size.width() / 2, size.height() / 2));
    // skipIfEqual can drop the new rectangle only; position and rotation are applied in any case.
    changeRect(QRectF(QPointF(0, 0), size), true, notify, skipIfEqual, false);
    setRotation(elementRotation());
    // Needed even after the steps above: changeRect() may have returned early, and Qt reports no
    // change when position and rotation keep their values.
    refreshSceneRect();
    updateGroupGeometry();
    m_geometryReady = true;
}

void ElementItem::updateRectFromElement()
{
    setSceneRect(QRectF(m_element->rect()), false);
}

void ElementItem::setRect(const QRectF& rect, bool updateOrigin, bool notify, bool skipIfEqual)
{
    changeRect(rect, updateOrigin, notify, skipIfEqual, true);
}

void ElementItem::changeRect(const QRectF& rect, bool updateOrigin, bool notify, bool skipIfEqual, bool writeBack)
{
    if (skipIfEqual && util::isRectEqual(rect, m_rect, kRectTolerance))
        return;
    // Must come before m_rect changes, because boundingRect() answers m_rect and Qt needs the old
    // bounds to repaint and reindex the item.
    prepareGeometryChange();
    applyRect(rect, updateOrigin, notify, writeBack);
}

void ElementItem::applyRect(const QRectF& rect, bool updateOrigin, bool notify, bool writeBack)
{
    const QRectF before = m_rect;
    m_rect = rect;
    if (m_autoInteractiveMarginX)
        m_interactiveMarginX = rect.width() / 2;
    if (m_autoInteractiveMarginY)
        m_interactiveMarginY = rect.height() / 2;
    // Set before the rectangle is written below, since updateElementRect() maps the centre through
    // a transform that depends on this origin.
    if (updateOrigin)
        setTransformOriginPoint(rect.center());
    // Here rect() is already the new rectangle and the margins fit it, but the element has not
    // been given it yet.
    if (notify)
        onGeometryChanged(rect, before);
    if (writeBack)
        updateElementRect();
    else
        refreshSceneRect();
    update();
    updateGroupGeometry();
}

void ElementItem::setPosAndRect(const QPointF& pos, const QRectF& rect)
{
    const QPointF before = this->pos();
    // Keeps itemChange() from refreshing the scene rectangle during setPos(), when the old
    // rectangle would still be used. One of the branches below does it once for both changes.
    m_sceneRectDeferred = true;
    setPos(pos);
    m_sceneRectDeferred = false;
    // With an equal rectangle only the scene rectangle is refreshed: the element's own rectangle
    // is not written, onGeometryChanged() does not run and the group is not refitted.
    if (util::isRectEqual(rect, m_rect, kRectTolerance)) {
        refreshSceneRect();
        return;
    }
    // Qt prepared the scene for a new geometry as it moved the item, and nothing has read the scene since, so the
    // new rectangle joins that preparation: each one costs the item's old scene bounds and a repaint of them.
    if (!scene() || this->pos() == before)
        prepareGeometryChange();
    applyRect(rect, true, true, true);
}

void ElementItem::updateElementRect()
{
    // Rotation about the centre does not move it, so going back from it by half the size gives the
    // unrotated rectangle. Position and size are rounded separately: width 101 about x = 200
    // starts at 149.5 and is stored as x 150, width 101. The item keeps its fractions.
    const QPointF centre = mapToScene(m_rect.center());
    m_element->setRect(qRound(centre.x() - m_rect.width() / 2), qRound(centre.y() - m_rect.height() / 2),
                       qRound(m_rect.width()), qRound(m_rect.height()), this);
    refreshSceneRect();
}

// Does nothing unless the element's direct parent is a group. The frozen flag breaks the circle in
// which a group moves a member and the member asks the group to refit.
void ElementItem::updateGroupGeometry()
{
    if (m_groupGeometryFrozen || !m_layerItem)
        return;
    const Element* group = m_element->parent();
    if (!group || !group->isType("group"))
        return;
    ElementItem* groupItem = m_layerItem->elementGroupItem(this);
    // A group item with fewer than two member items is not fitted, so the first member added does
    // not shrink the group to itself.
    if (groupItem && groupItem->children().size() >= 2)
        groupItem->updateRect();
}

// A 100 x 50 rectangle turned by 90 degrees about its centre gives a box of 50 x 100 about the
// same centre.
QRectF ElementItem::sceneRect() const
{
    // One look at the scene transform for the four corners; mapToScene() would check it for each.
    const QTransform toScene = sceneTransform();
    Bounds bounds;
    for (const QPointF& corner : corners(m_rect))
        bounds.add(toScene.map(corner));
    return bounds.rect();
}

QPointF ElementItem::sceneTopLeft() const
{
    return mapToScene(m_rect.center()) - QPointF(m_rect.width() / 2, m_rect.height() / 2);
}

// Uses parent coordinates, so the result makes sense only for items with the same parent item;
// itemsSceneRect() takes items of different parents. An empty list gives a null rectangle.
QRectF ElementItem::itemsRect(const QList<ElementItem*>& items)
{
    Bounds bounds;
    for (const ElementItem* item : items) {
        for (const QPointF& corner : corners(item->rect()))
            bounds.add(item->mapToParent(corner));
    }
    return bounds.rect();
}

QRectF ElementItem::itemsSceneRect(const QList<ElementItem*>& items)
{
    Bounds bounds;
    for (const ElementItem* item : items) {
        for (const QPointF& corner : corners(item->rect()))
            bounds.add(item->mapToScene(corner));
    }
    return bounds.rect();
}

Resource ElementItem::savePixmap(const QPixmap& pixmap, int quality)
{
    const QString file = util::snapshotTempFileName(QStringLiteral("png"));
    if (file.isEmpty() || !pixmap.save(file, nullptr, util::kFullQuality)) {
        qWarning() << "Failed to save element pixmap.";
        return Resource();
    }
    // The requested quality is an upper limit, which the value worked out for the saved file can
    // lower. If the result is still full quality, the second file is not made.
    quality = std::min(quality, util::calcImageCompressQuality(file));
    QString chosen = file;
    QString compressed;
    if (quality < util::kFullQuality) {
        compressed = util::snapshotTempFileName(QStringLiteral("png"));
        // A failed compression is not fatal: the full-quality file is stored instead.
        if (!compressed.isEmpty() && util::compressImage(file, quality, compressed, QStringLiteral("png")))
            chosen = compressed;
        else
            qWarning() << "Failed to compress element pixmap.";
    }
    Resource resource;
    // Must run before the temporary files are removed below. Without a courseware the resource
    // stays null, and the files are removed all the same.
    if (Courseware* courseware = m_element->courseware())
        resource = courseware->resourceManager()->add(chosen, ztc::ResourceLocation::Local);
    QFile::remove(file);
    if (!compressed.isEmpty())
        QFile::remove(compressed);
    return resource;
}

// States

void ElementItem::setStateItemKit(std::unique_ptr<StateItemKit> kit)
{
    // Destroys the kit installed before. State items that already exist are from then on queried
    // and destroyed through the new kit, so a kit should be changed while no item shows states.
    installedStateItemKit() = std::move(kit);
}

StateItemKit* ElementItem::stateItemKit()
{
    return installedStateItemKit().get();
}

// Adds an item for each state without looking for items already there, so a second call without
// removeAllStates() would show the states twice.
void ElementItem::updateStates()
{
    if (!stateItemKit())
        return;
    for (State* state : m_element->stateList())
        addState(state);
    setDefaultState();
}

StateItem* ElementItem::addState(State* state)
{
    StateItemKit* kit = stateItemKit();
    if (!kit || !state)
        return nullptr;
    StateItem* item = kit->create(*this, *state);
    const int index = m_element->indexOfState(state->id());
    // Keeps the items in the order of the element's states. The clamp covers an index outside the
    // list: -1 goes to the front, and 5 with two items present goes to the end.
    m_stateItems.insert(std::clamp(index, 0, int(m_stateItems.size())), item);
    return item;
}

void ElementItem::removeState(State* state)
{
    StateItemKit* kit = stateItemKit();
    if (!kit || !state)
        return;
    StateItem* item = nullptr;
    for (StateItem* candidate : m_stateItems) {
        const State* shown = kit->state(candidate);
        // Compared by id, so another State object with the same id finds the item too;
        // setCurrentState() compares pointers instead.
        if (shown && shown->id() == state->id())
            item = candidate;
    }
    if (!item)
        return;
    // The item leaves the list and the shown pointer before it is destroyed, so that code called
    // back during destroy() cannot reach it through either. No other state is shown in its place
    // until the caller picks one.
    m_stateItems.removeOne(item);
    if (m_shownStateItem == item)
        m_shownStateItem = nullptr;
    kit->destroy(item);
}

void ElementItem::removeAllStates()
{
    StateItemKit* kit = stateItemKit();
    if (!kit)
        return;
    while (!m_stateItems.isEmpty()) {
        // Taken from the list before it is destroyed, so a lookup made meanwhile does not find an
        // item that is half gone.
        StateItem* item = m_stateItems.takeLast();
        kit->destroy(item);
    }
    m_shownStateItem = nullptr;
}

void ElementItem::setDefaultState()
{
    const QString name = m_element->defaultStateName();
    setCurrentState(name.isEmpty() ? nullptr : m_element->stateByName(name));
}

// Null shows the element's original content and hides all state items; any state hides the
// original content. The content item is optional, as the base has none.
void ElementItem::setCurrentState(State* state)
{
    StateItemKit* kit = stateItemKit();
    QGraphicsItem* original = originalContentItem();
    m_shownStateItem = nullptr;
    for (StateItem* item : m_stateItems) {
        const bool shown = state && kit->state(item) == state;
        kit->graphicsItem(item)->setVisible(shown);
        if (shown)
            m_shownStateItem = item;
    }
    if (original)
        original->setVisible(!state);
}

StateItem* ElementItem::stateItemById(int stateId) const
{
    const StateItemKit* kit = stateItemKit();
    for (StateItem* item : m_stateItems) {
        const State* state = kit->state(item);
        if (state && state->id() == Id(stateId))
            return item;
    }
    return nullptr;
}

ElementItem* ElementItem::shownStateMainItem() const
{
    const StateItemKit* kit = stateItemKit();
    if (!m_shownStateItem || !kit)
        return nullptr;
    for (ElementItem* member : kit->elementItems(m_shownStateItem)) {
        if (member->element()->isStateMain())
            return member;
    }
    return nullptr;
}

// Searches the items of all states, hidden ones included, and answers the first match.
ElementItem* ElementItem::stateElementItem(int elementId) const
{
    const StateItemKit* kit = stateItemKit();
    for (StateItem* item : m_stateItems) {
        if (ElementItem* found = kit->elementItemById(item, elementId))
            return found;
    }
    return nullptr;
}

QList<ElementItem*> ElementItem::allStatesElements() const
{
    QList<ElementItem*> items;
    for (StateItem* item : m_stateItems)
        items += stateItemKit()->elementItems(item);
    return items;
}

QList<ElementComponent*> ElementItem::allStatesElementsComponents() const
{
    QList<ElementComponent*> components;
    for (StateItem* item : m_stateItems)
        components += stateItemKit()->itemComponents(item);
    return components;
}

// Virtual operations

void ElementItem::updateFromElement()
{
    setSceneRect(QRectF(m_element->rect()), true);
    updateOpacity();
}

void ElementItem::setDimmed(bool dimmed)
{
    if (dimmed == m_dimmed)
        return;
    m_dimmed = dimmed;
    updateOpacity();
}

// Alpha is a percentage: 50 gives 0.5, or 0.15 while dimmed. 0 gives 0.01, or 0.003 while dimmed.
// Dimming touches the item's opacity only, never the element's alpha.
void ElementItem::updateOpacity()
{
    const int alpha = m_element->alpha();
    const double own = alpha == 0 ? kLeastOpacity : alpha * 0.01;
    setOpacity(m_dimmed ? own * kDimmedOpacity : own);
}

void ElementItem::onElementChanged(int kind, ztc::Property*, const QVariant&)
{
    switch (kind) {
    case element_change::X:
    case element_change::Y:
    case element_change::Pos:
    case element_change::Width:
    case element_change::Height:
    case element_change::Size:
    case element_change::Rect:
        // Whichever part changed, the whole rectangle is read from the element and the reported
        // value is ignored. A pure move passes the equality test on the size and still sets the
        // position.
        setSceneRect(QRectF(m_element->rect()), true);
        break;
    case element_change::Rotation:
        setRotation(elementRotation());
        break;
    case element_change::Opacity:
        updateOpacity();
        break;
    case element_change::HorizontalFlip:
        if (element_util::canFlipElement(*m_element))
            flip(true);
        break;
    case element_change::VerticalFlip:
        if (element_util::canFlipElement(*m_element))
            flip(false);
        break;
    default:
        break;
    }
}

void ElementItem::contentsMargin(double& left, double& top, double& right, double& bottom) const
{
    left = top = right = bottom = 0;
}

QSizeF ElementItem::minimumSize() const
{
    return m_element->minimumSize();
}

QSizeF ElementItem::maximumSize() const
{
    return m_element->maximumSize();
}

bool ElementItem::isInteractiveArea(const QPointF& point)
{
    // With automatic margins the inner rectangle has no size: 200 x 100 gives margins of 100 and
    // 50, and an empty QRectF contains no point. So the base takes no presses until a subclass
    // sets smaller margins.
    const QRectF inner(m_interactiveMarginX, m_interactiveMarginY, m_rect.width() - 2 * m_interactiveMarginX,
                       m_rect.height() - 2 * m_interactiveMarginY);
    return inner.contains(point);
}

QCursor ElementItem::interactiveCursor(const QPointF&)
{
    return cursor();
}

bool ElementItem::hasCustomContextMenu() const
{
    return false;
}

bool ElementItem::isAcceptable(const QKeyEvent&) const
{
    return false;
}

InPlaceUndo* ElementItem::inPlaceUndo() const
{
    return nullptr;
}

void ElementItem::onTransformGripShown() {}

void ElementItem::beginToSave() {}

bool ElementItem::isLeavingPage() const
{
    const auto* pageScene = qobject_cast<const PageGraphicsScene*>(scene());
    return pageScene && pageScene->isLeavingPage();
}

void ElementItem::resetGraphicsEffect()
{
    setGraphicsEffect(nullptr);
}

void ElementItem::stopActivities() {}

void ElementItem::setEditorMarksShown(bool) {}

void ElementItem::move(const QPointF& pos)
{
    setPos(pos);
    // Before the geometry is ready, a move is part of the item's placing, so only the scene
    // rectangle follows it and the element keeps its own.
    if (m_geometryReady)
        updateElementRect();
    else
        refreshSceneRect();
    updateGroupGeometry();
}

QPixmap ElementItem::grab()
{
    // Fractions of a pixel are cut off, so a width of 120.7 gives 120, and a side below 1 gives a
    // null pixmap.
    QPixmap pixmap(int(m_rect.width()), int(m_rect.height()));
    pixmap.fill(kGrabShade);
    return pixmap;
}

void ElementItem::flip(bool) {}

void ElementItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

void ElementItem::setChildrenReady(bool) {}

void ElementItem::updateRect() {}

void ElementItem::pasteText(TextPasteOption) {}

void ElementItem::responseTextEffects() {}

void ElementItem::cancelClip() {}

undo_cmds::ClippingCommand::ClipInfo ElementItem::executeClip()
{
    return {};
}

void ElementItem::setChecked(bool) {}

void ElementItem::setVideoFrame(const ztcm::VideoFrame&) {}

// Qt reports rotations here only for items with the ItemSendsGeometryChanges flag, which the base
// constructor does not set.
QVariant ElementItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    const QVariant result = QGraphicsObject::itemChange(change, value);
    if (change == ItemRotationHasChanged && m_geometryReady) {
        // The element stores whole degrees while the hook gets the exact angle: at 44.6 the
        // element holds 45 and updateRotation() receives 44.6.
        m_element->setRotation(qRound(rotation()), this, true);
        updateElementRect();
        updateRotation(rotation());
        updateGroupGeometry();
    }
    if ((change == ItemRotationHasChanged || change == ItemPositionHasChanged) && !m_sceneRectDeferred)
        refreshSceneRect();
    return result;
}

void ElementItem::updateRotation(double) {}

void ElementItem::onCurrentModeChanged(int, int) {}

void ElementItem::onGeometryChanged(const QRectF&, const QRectF&) {}

void ElementItem::onSceneScaleChanged(double) {}

void ElementItem::onChildAdded(ElementItem*) {}

void ElementItem::onChildRemoved(ElementItem*) {}

QGraphicsItem* ElementItem::originalContentItem() const
{
    return nullptr;
}
