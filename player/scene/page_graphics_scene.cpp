/*
 * Holds one page item at the top level of the scene and hands calls on to it; without a page they
 * do nothing or return a neutral value. Old items are not deleted on a page change: retire()
 * silences them, hides them under a holder and leaves the deletion to the event loop, so handlers
 * still running in them can finish. When the courseware is about to reset its model, or the scene
 * is destroyed, deleteAllItems() deletes the waiting holders at once.
 */
#include "player/scene/page_graphics_scene.h"

#include "player/core/runtime/courseware.h"
#include "player/core/runtime/page.h"
#include "player/scene/border_graphics_item.h"
#include "player/scene/element_item.h"
#include "player/scene/layer_item.h"
#include "player/scene/page_graphics_item.h"

#include <QGraphicsSceneMouseEvent>
#include <QTimer>

namespace ztcp {

namespace {

// The border lies beside the page item at the top level, so their z values compete: an element at
// 3 puts the border at 2.9999, above the page at -1.
constexpr double kPageZValue = -1;
constexpr double kBorderZDistance = 0.0001;
/// Embedded widgets settle a moment after they are first shown.
constexpr int kSettleMs = 50;

/// Keeps a retired item out of sight until both are deleted. It takes the item's place in the tree, so that the item
/// still goes before its former parent.
class RetiredItemHolder : public QGraphicsObject
{
public:
    using QGraphicsObject::QGraphicsObject;

    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};

bool isHolder(const QGraphicsItem* item)
{
    return dynamic_cast<const RetiredItemHolder*>(item) != nullptr;
}

} // namespace

PageGraphicsScene::PageGraphicsScene(ElementItemFactoryManager* factory, Player* player,
                                     CoursewarePlayer* coursewarePlayer, Transport* transport, QObject* parent)
    : QGraphicsScene(parent)
    , m_factory(factory)
    , m_player(player)
    , m_coursewarePlayer(coursewarePlayer)
    , m_transport(transport)
{}

PageGraphicsScene::~PageGraphicsScene()
{
    // Cannot be left to the base class: retire() finds its scene by a cast to PageGraphicsScene,
    // which fails once this part of the object is gone.
    deleteAllItems();
}

void PageGraphicsScene::setPage(Page* page)
{
    if (page == m_page)
        return;

    clearFocus();
    m_page = page;
    // Cleared before the retiring, so a call that comes in meanwhile finds no page item to act on.
    m_pageItem = nullptr;
    m_borderItem = nullptr;
    for (QGraphicsItem* item : items()) {
        if (!item->parentItem())
            retire(item);
    }
    // Leaving here keeps the connection to the last courseware's reset, so a reset can still
    // delete the items just retired.
    if (!page)
        return;

    // Connected anew, so that whoever sets the pages hears of the reset first and leaves the page in good order.
    disconnect(m_coursewareReset);
    m_coursewareReset =
        connect(page->courseware(), &Courseware::modelAboutToBeReset, this, &PageGraphicsScene::deleteAllItems);

    m_pageItem = new PageGraphicsItem(m_factory, m_player, nullptr);
    // The item must be in the scene before setPage(), whose layout uses scene coordinates. The
    // signals are connected by then too, so those sent while the page is built are passed on.
    addItem(m_pageItem);
    connect(m_pageItem, &PageGraphicsItem::choiceItemClicked, this, &PageGraphicsScene::choiceItemClicked);
    connect(m_pageItem, &PageGraphicsItem::selectionChanged, this, &PageGraphicsScene::selectionChanged);
    connect(m_pageItem, &PageGraphicsItem::downloadResourceRequested, this,
            &PageGraphicsScene::downloadResourceRequested);
    connect(m_pageItem, &PageGraphicsItem::viewImageRequested, this, &PageGraphicsScene::viewImageRequested);
    connect(m_pageItem, &PageGraphicsItem::nextPageRequested, this, &PageGraphicsScene::nextPageRequested);
    connect(m_pageItem, &PageGraphicsItem::prevPageRequested, this, &PageGraphicsScene::prevPageRequested);
    connect(m_pageItem, &PageGraphicsItem::replayRequested, this, &PageGraphicsScene::replayRequested);
    connect(m_pageItem, &PageGraphicsItem::reportRequested, this, &PageGraphicsScene::reportRequested);
    m_pageItem->setZValue(kPageZValue);
    m_pageItem->setPage(page);
    QTimer::singleShot(kSettleMs, this, &PageGraphicsScene::updateWholeScene);
}

void PageGraphicsScene::retire(QGraphicsItem* item)
{
    if (!item || isHolder(item))
        return;
    auto* scene = qobject_cast<PageGraphicsScene*>(item->scene());
    if (!scene) {
        delete item;
        return;
    }

    // The tree is silenced before it is hidden, so that hide() does not set off reactions in items
    // that are on their way out.
    scene->retireTree(item);
    item->hide();

    auto* holder = new RetiredItemHolder(item->parentItem());
    holder->hide();
    // A holder under a parent is in the parent's scene already; one that replaces a top-level item
    // has to be added.
    if (!holder->scene())
        scene->addItem(holder);
    item->setParentItem(holder);
    // The deletion waits for the event loop, so a handler of the item that led here can still
    // return into it. The item goes with the holder, being its child.
    holder->deleteLater();
    // Holders deleted since the last call read as null and are dropped, so the list does not grow
    // with each page.
    scene->m_retired.removeAll(nullptr);
    scene->m_retired.append(holder);
}

void PageGraphicsScene::refresh()
{
    if (m_pageItem)
        m_pageItem->refresh();
}

void PageGraphicsScene::tick(qint64 ms)
{
    if (m_pageItem)
        m_pageItem->tick(ms);
}

void PageGraphicsScene::seek(qint64 ms)
{
    if (m_pageItem)
        m_pageItem->seek(ms);
}

void PageGraphicsScene::pause()
{
    if (m_pageItem)
        m_pageItem->pause();
}

void PageGraphicsScene::stop()
{
    if (m_pageItem)
        m_pageItem->stop();
}

void PageGraphicsScene::setOriginState()
{
    if (m_pageItem)
        m_pageItem->setOriginState();
}

void PageGraphicsScene::saveRecords()
{
    if (m_pageItem)
        m_pageItem->saveRecords();
}

void PageGraphicsScene::restoreRecords()
{
    if (m_pageItem)
        m_pageItem->restoreRecords();
}

void PageGraphicsScene::clearAssignment()
{
    if (m_pageItem)
        m_pageItem->clearAssignment();
}

void PageGraphicsScene::restoreAssignment()
{
    if (m_pageItem)
        m_pageItem->restoreAssignment();
}

void PageGraphicsScene::setPrimaryVideoFrame(const ztcm::VideoFrame& frame)
{
    if (m_pageItem)
        m_pageItem->setPrimaryVideoFrame(frame);
}

void PageGraphicsScene::clearSelection()
{
    if (m_pageItem)
        m_pageItem->clearSelection();
}

void PageGraphicsScene::setElementItemsVisible(const QList<Element*>& elements, bool visible)
{
    if (m_pageItem)
        m_pageItem->setElementItemsVisible(elements, visible);
}

void PageGraphicsScene::hidePartTexts(const PartTextEffects& effects)
{
    if (m_pageItem)
        m_pageItem->hidePartText(effects);
}

void PageGraphicsScene::showPartTexts(const PartTextEffects& effects)
{
    if (m_pageItem)
        m_pageItem->showPartText(effects);
}

void PageGraphicsScene::setPartTextFills(const PartTextEffects& effects, bool on)
{
    if (m_pageItem)
        m_pageItem->setPartTextFill(effects, on);
}

void PageGraphicsScene::setLayerVisible(int layerId, bool visible, bool exclusive)
{
    if (m_pageItem)
        m_pageItem->setLayerVisible(layerId, visible, exclusive);
}

void PageGraphicsScene::setAllLayersVisible(bool visible)
{
    if (m_pageItem)
        m_pageItem->setAllLayersVisible(visible);
}

ElementItem* PageGraphicsScene::elementItem(Element* element) const
{
    return m_pageItem ? m_pageItem->elementItem(element) : nullptr;
}

ElementItem* PageGraphicsScene::elementItem(int pageId, int elementId, bool deep) const
{
    return m_pageItem ? m_pageItem->elementItemById(pageId, elementId, deep) : nullptr;
}

QRectF PageGraphicsScene::contentBoundingRect() const
{
    return m_pageItem ? m_pageItem->contentBoundingRect() : QRectF();
}

double PageGraphicsScene::maxElementItemZValue(Layer* layer) const
{
    return m_pageItem ? m_pageItem->maxElementItemZValue(layer) : 1.0;
}

void PageGraphicsScene::notifyElementResourceReady(int elementId)
{
    if (!m_pageItem)
        return;
    // An element inside a panel is reported to the panel's own page item; one that is shown
    // nowhere goes to the outermost.
    PageGraphicsItem* showing = m_pageItem->pageItemByElementId(elementId);
    (showing ? showing : m_pageItem)->notifyElementResourceReady(elementId);
}

void PageGraphicsScene::showBorderItem(ElementItem* item)
{
    if (!item) {
        hideBorderItem();
        return;
    }
    // Made on first use for each page, since setPage() retires the old border with the other
    // top-level items.
    if (!m_borderItem) {
        m_borderItem = new BorderGraphicsItem;
        addItem(m_borderItem);
    }
    m_borderItem->setTargetRect(item->sceneRect());
    m_borderItem->setZValue(item->zValue() - kBorderZDistance);
    m_borderItem->show();
}

void PageGraphicsScene::hideBorderItem()
{
    if (m_borderItem)
        m_borderItem->hide();
}

QGraphicsItem* PageGraphicsScene::ancestorItem(QGraphicsItem* item, int type)
{
    return PageGraphicsItem::ancestorItem(item, type);
}

ElementItem* PageGraphicsScene::ancestorElementItem(QGraphicsItem* item)
{
    return PageGraphicsItem::ancestorElementItem(item);
}

void PageGraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // The items get the press first; a left press then clears the selection whether or not one of
    // them took it.
    QGraphicsScene::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        clearSelection();
}

// From the leaves up: a panel that stops also stops its items, which must be silent by then.
void PageGraphicsScene::retireTree(QGraphicsItem* item)
{
    for (QGraphicsItem* child : item->childItems()) {
        if (!isHolder(child))
            retireTree(child);
    }

    if (auto* element = qgraphicsitem_cast<ElementItem*>(item)) {
        element->retire();
        // Sent while the item still has its old place in the tree, as retire() moves it only after
        // this walk.
        emit elementItemRetired(element);
    } else if (auto* layer = qobject_cast<LayerItem*>(item->toGraphicsObject())) {
        layer->retire();
    } else if (auto* page = qgraphicsitem_cast<PageGraphicsItem*>(item)) {
        page->retire();
    }
}

void PageGraphicsScene::deleteAllItems()
{
    // Returns at once if no page is set, but holders left from earlier are still deleted below.
    setPage(nullptr);
    // Deleting a holder early also discards its pending deleteLater(). Holders nested in it go
    // too, and their entries turn null, which delete ignores.
    while (!m_retired.isEmpty())
        delete m_retired.takeFirst();
}

} // namespace ztcp
