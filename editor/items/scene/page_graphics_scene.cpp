/*
 * Keeps one page item for the page shown and forwards calls to it, giving a neutral answer while
 * there is none. Each change of page goes through reset(), which announces it, lets the old items
 * store their edits if asked, clears the scene, builds the new page item and connects its signals
 * last. clear() deletes the page item, so pointers to items must be dropped on
 * sceneAboutToBeReset(). Pictures are bracketed by beginToGrabSnapshot() and endGrabSnapshot(),
 * which switch the backdrop, the dimming and the editor's marks together.
 */
#include "editor/items/scene/page_graphics_scene.h"

#include "editor/document/pages/page.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/item_types.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/scene/page_background_item.h"
#include "editor/items/scene/page_graphics_item.h"
#include "editor/items/snapping/guideline.h"
#include "editor/items/states/state_item.h"
#include "editor/undo/undo_stack.h"

#include <QPainter>
#include <QPainterPath>
#include <QScopedValueRollback>
#include <QUndoStack>
#include <QVariant>

#include <algorithm>
#include <iterator>

namespace {

/// The key of an item's data under which a mark hidden for a picture keeps its opacity.
constexpr int kOpacityBeforePicture = 0;

// About 70 percent opaque (178 of 255) and painted over the items, so whatever reaches past the
// page's edge stays faintly visible.
const QColor kShade(92, 92, 92, 178);

} // namespace

PageGraphicsScene::PageGraphicsScene(QObject* parent)
    : QGraphicsScene(parent)
    , m_guideline(std::make_unique<Guideline>(this))
{
    qRegisterMetaType<ElementItem*>();
}

PageGraphicsScene::~PageGraphicsScene()
{
    // The page item's signals would otherwise reach a scene that is half gone.
    if (m_pageItem)
        disconnect(m_pageItem, nullptr, this, nullptr);
}

// Setting the page that is already shown keeps its items instead of rebuilding them.
void PageGraphicsScene::setPage(Page* page)
{
    if (page != m_page)
        reset(page, m_storesOnLeave);
}

void PageGraphicsScene::reset(Page* page, bool save)
{
    emit sceneAboutToBeReset();
    m_guideline->clean();
    // Drops the watch on the old page's destruction; otherwise its later end would reset the scene
    // while another page is shown.
    if (m_page)
        disconnect(m_page, nullptr, this, nullptr);
    if (m_pageItem) {
        // Storing comes before the disconnect below, so that undo commands yielded by it still
        // travel up. The flag is true only for this call, which lets items tell a leave from a
        // save through isLeavingPage().
        if (save) {
            const QScopedValueRollback<bool> leaving(m_leavingPage, true);
            m_pageItem->beginToSave();
        }
        disconnect(m_pageItem, nullptr, this, nullptr);
        m_pageItem->setPage(nullptr);
    }
    // Nulled before clear() deletes the item, so that calls arriving during the deletion find no
    // page item rather than a dangling one.
    m_pageItem = nullptr;
    clear();
    m_page = page;
    if (!page) {
        emit sceneReset();
        return;
    }
    // A page that goes while it is shown takes its items with it, with nothing left to save.
    connect(page, &Page::aboutToBeDestroyed, this, [this] { reset(nullptr, false); });
    m_pageItem = new PageGraphicsItem;
    addItem(m_pageItem);
    // Must precede setPage(), since the choice applies only to a page set afterwards.
    m_pageItem->setBuildsInSlices(m_buildsInSlices);
    m_pageItem->setPage(page);
    m_pageItem->setReadOnly(m_readOnly);
    m_pageItem->setSceneScale(m_scale);
    emit sceneReset();
    // Connected last, so nothing that the page item emits while it takes the page is relayed.
    // Listeners collect the items already there on sceneReset() and hear only of later changes,
    // such as items built in slices.
    connectPageItem();
}

void PageGraphicsScene::connectPageItem()
{
    PageGraphicsItem* item = m_pageItem;
    connect(item, &PageGraphicsItem::widgetElementLoadFinished, this, &PageGraphicsScene::widgetElementLoadFinished);
    connect(item, &PageGraphicsItem::elementItemAdded, this, &PageGraphicsScene::elementItemAdded);
    connect(item, &PageGraphicsItem::elementItemChanged, this, &PageGraphicsScene::elementItemChanged);
    connect(item, &PageGraphicsItem::elementItemRemoved, this, &PageGraphicsScene::elementItemRemoved);
    connect(item, &PageGraphicsItem::undoCommandYielded, this, &PageGraphicsScene::undoCommandYielded);
    connect(item, &PageGraphicsItem::stateElementItemAdded, this, &PageGraphicsScene::stateElementItemAdded);
    connect(item, &PageGraphicsItem::stateElementItemRemove, this, &PageGraphicsScene::stateElementItemRemove);
    connect(item, &PageGraphicsItem::stateEditBegin, this, &PageGraphicsScene::stateEditBegin);
    connect(item, &PageGraphicsItem::stateEditEnd, this, &PageGraphicsScene::stateEditEnd);
}

bool PageGraphicsScene::buildMore(const QDeadlineTimer& deadline)
{
    // Without a page item there is nothing left to build, so a caller that repeats until true
    // stops at once.
    return !m_pageItem || m_pageItem->buildMore(deadline);
}

bool PageGraphicsScene::isBuilt() const
{
    return !m_pageItem || m_pageItem->isBuilt();
}

bool PageGraphicsScene::takeDownMore(const QDeadlineTimer& deadline)
{
    if (!m_pageItem)
        return true;
    // What holds the page's items, as the view's grips and guides do, lets go of them before the first goes, as it
    // does when the page is left at once.
    if (!m_pageItem->isTakingDown()) {
        // Sent on the first slice only. Leaving the page afterwards sends it again from reset(),
        // so listeners must bear hearing it twice.
        emit sceneAboutToBeReset();
        m_guideline->clean();
    }
    return m_pageItem->takeDownMore(deadline);
}

void PageGraphicsScene::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    if (m_pageItem)
        m_pageItem->setReadOnly(readOnly);
}

void PageGraphicsScene::setScale(double scale)
{
    m_scale = scale;
    if (m_pageItem)
        m_pageItem->setSceneScale(scale);
}

void PageGraphicsScene::beginToSave()
{
    if (m_pageItem)
        m_pageItem->beginToSave();
}

void PageGraphicsScene::storeOpenEdit(ElementItem& item)
{
    // The rollback puts back the earlier value instead of false, so a call made while the page is
    // already being left does not end that state early.
    const QScopedValueRollback<bool> leaving(m_leavingPage, true);
    item.beginToSave();
}

void PageGraphicsScene::stopActivities()
{
    if (m_pageItem)
        m_pageItem->stopActivities();
}

void PageGraphicsScene::setPrimaryVideoFrame(const ztcm::VideoFrame& frame)
{
    if (m_pageItem)
        m_pageItem->setPrimaryVideoFrame(frame);
}

QRectF PageGraphicsScene::contentBoundingRect() const
{
    return m_pageItem ? m_pageItem->sceneBoundingRect() : QRectF(0, 0, 0, 0);
}

QRectF PageGraphicsScene::opaqueBackgroundRect() const
{
    const QGraphicsRectItem* background = m_pageItem ? m_pageItem->backgroundItem() : nullptr;
    // One failed test is enough for a null rectangle. effectiveOpacity() includes the ancestors:
    // an opaque background under a parent at 0.5 counts as 0.5 and lets what lies beneath show.
    if (!background || !background->isVisible() || background->effectiveOpacity() < 1 || background->graphicsEffect()
        || background->pen().style() != Qt::NoPen || !background->brush().isOpaque())
        return {};
    return background->sceneBoundingRect();
}

LayerItem* PageGraphicsScene::currentLayerItem() const
{
    return m_pageItem ? m_pageItem->currentLayerItem() : nullptr;
}

LayerItem* PageGraphicsScene::layerItem(Layer* layer) const
{
    return m_pageItem ? m_pageItem->layerItem(layer) : nullptr;
}

void PageGraphicsScene::beginToGrabSnapshot()
{
    // Stops drawBackground() and drawForeground() from painting until endGrabSnapshot(), which has
    // to follow each grab.
    m_snapshot = true;
    setDimmingShown(false);
    setEditorMarksShown(false);
}

void PageGraphicsScene::endGrabSnapshot()
{
    m_snapshot = false;
    setDimmingShown(true);
    setEditorMarksShown(true);
}

void PageGraphicsScene::setEditorMarksShown(bool shown)
{
    // A mark faded out for a picture keeps its opacity on itself, so that one that goes before the picture ends, with
    // its element or with the page taken down in turns, goes with it.
    const QList<QGraphicsItem*> all = items();
    if (shown) {
        for (QGraphicsItem* item : all) {
            const QVariant opacity = item->data(kOpacityBeforePicture);
            // Only items faded by an earlier call carry a value. It is erased once used, so that
            // another call with true cannot overwrite an opacity set since.
            if (opacity.isValid()) {
                item->setOpacity(opacity.toDouble());
                item->setData(kOpacityBeforePicture, QVariant());
            }
        }
    }
    // Of the scene's top-level items the page item alone is the page; within it, only these are the editor's.
    constexpr int kMarksOnPage[] = {item_type::kEffectLabelList, item_type::kLock};
    const auto isMark = [this, &kMarksOnPage](const QGraphicsItem& item) {
        // Children of a top-level mark need no entry of their own, as they inherit its opacity by
        // default.
        if (!item.parentItem())
            return &item != m_pageItem;
        return std::find(std::begin(kMarksOnPage), std::end(kMarksOnPage), item.type()) != std::end(kMarksOnPage);
    };
    for (QGraphicsItem* item : all) {
        if (item->type() == item_type::kElement)
            static_cast<ElementItem*>(item)->setEditorMarksShown(shown);
        else if (item->type() == item_type::kState)
            static_cast<StateItem*>(item)->setEditorMarksShown(shown);
        // Skipping marks already at 0 makes repeated hiding harmless: a mark at 0.5 stores 0.5 and
        // goes to 0, a second call leaves it alone, and showing gives 0.5 back instead of 0.
        if (!shown && isMark(*item) && item->isVisible() && item->opacity() > 0) {
            item->setData(kOpacityBeforePicture, item->opacity());
            item->setOpacity(0);
        }
    }
}

void PageGraphicsScene::setDimmingShown(bool shown)
{
    if (!m_pageItem)
        return;
    for (LayerItem* item : m_pageItem->layerItems())
        item->setDimmingShown(shown);
}

bool PageGraphicsScene::isHitBackground(const QGraphicsItem* item) const
{
    if (!m_pageItem)
        return false;
    return item == m_pageItem || m_pageItem->isHitBackground(item);
}

bool PageGraphicsScene::isLoadingItem() const
{
    // items() lists descendants at every depth, so elements nested in other items are asked too.
    const QList<QGraphicsItem*> all = items();
    return std::any_of(all.begin(), all.end(), [](QGraphicsItem* item) {
        return item->type() == item_type::kElement && static_cast<ElementItem*>(item)->isLoading();
    });
}

void PageGraphicsScene::pushUndoCommand(QUndoCommand* command)
{
    undo_stack::yield(this, &PageGraphicsScene::undoCommandYielded, command);
}

// The search starts at the item itself and returns the nearest match; a null item gives null.
QGraphicsItem* PageGraphicsScene::ancestorItem(QGraphicsItem* item, int type)
{
    for (; item; item = item->parentItem()) {
        if (item->type() == type)
            return item;
    }
    return nullptr;
}

// Keeps the order of first appearance and lists an ancestor once: two parts of the same element
// yield one entry.
QList<QGraphicsItem*> PageGraphicsScene::ancestorItems(const QList<QGraphicsItem*>& items, int type)
{
    QList<QGraphicsItem*> result;
    for (QGraphicsItem* item : items) {
        QGraphicsItem* ancestor = ancestorItem(item, type);
        if (ancestor && !result.contains(ancestor))
            result.append(ancestor);
    }
    return result;
}

ElementItem* PageGraphicsScene::ancestorElementItem(QGraphicsItem* item)
{
    return static_cast<ElementItem*>(ancestorItem(item, item_type::kElement));
}

QList<ElementItem*> PageGraphicsScene::ancestorElementItems(const QList<QGraphicsItem*>& items)
{
    QList<ElementItem*> result;
    for (QGraphicsItem* item : ancestorItems(items, item_type::kElement))
        result.append(static_cast<ElementItem*>(item));
    return result;
}

bool PageGraphicsScene::isTypedItem(QGraphicsItem& item, int type)
{
    return ancestorItem(&item, type) != nullptr;
}

void PageGraphicsScene::drawBackground(QPainter* painter, const QRectF& rect)
{
    if (m_snapshot || !m_page || m_page->isStoryPage())
        return;
    // White goes first because the page's colour may be translucent and would otherwise blend with
    // whatever the view held before.
    painter->fillRect(rect, Qt::white);
    const QColor color = m_page->backgroundColor();
    if (color.isValid() && color.alpha() != 0)
        painter->fillRect(rect, color);
}

void PageGraphicsScene::drawForeground(QPainter* painter, const QRectF& rect)
{
    if (m_snapshot || !m_page || !m_page->isStoryPage() || m_readOnly)
        return;
    m_guideline->draw(painter, rect);
    // One shape around the page: at a zoom that puts the page's edge inside a pixel, pieces that meet there would each
    // shade a part of that pixel, and the column or row of them would show darker than the rest of the surround.
    QPainterPath shade;
    shade.addRect(rect);
    // The path's default odd-even rule turns the second rectangle into a hole. It is clipped to
    // the exposed area because any part outside would lie in one rectangle only and be filled:
    // with 0 to 100 exposed and a page from 50 to 250, the stretch from 100 to 250 would be
    // shaded.
    shade.addRect(contentBoundingRect().intersected(rect));
    painter->fillPath(shade, kShade);
}
