/*
 * Builds the items that show a page, namely a laser dot, a background frame and one layer item per
 * layer, and passes playback, visibility and record calls down to the layer items. setPage() lets
 * go of the old page and retires its items before it builds new ones, and signals of the layer
 * items come back up to be sent on from here. Handlers below may set off triggers that replace the
 * page or delete this item, so forEachLayerItem() checks for that before each visit. The page,
 * frame, laser and layer list are filled by setPage() and emptied together by forgetPage().
 */
#include "player/scene/page_graphics_item.h"

#include "model/elements/laser_manager.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/element.h"
#include "player/core/runtime/layer.h"
#include "player/core/runtime/page.h"
#include "player/scene/content_frame_item.h"
#include "player/scene/items/image_element_item.h"
#include "player/scene/items/whiteboard/white_board_container_item.h"
#include "player/scene/items/whiteboard/white_board_laser_item.h"
#include "player/scene/layer_item.h"
#include "player/scene/page_graphics_scene.h"

#include <QPointer>

namespace ztcp {

namespace {

// Layer items take their layer's index as z value, so they lie between the frame and the laser as
// long as the index stays between these two.
constexpr double kFrameZValue = -100;
constexpr double kLaserZValue = 1000;
constexpr QPointF kLaserStartPos(100, 100);
/// The size at which whiteboard drawings are recorded.
constexpr QSizeF kDrawingSize(630, 495);

} // namespace

template <class Visitor, class... Args>
void PageGraphicsItem::forEachLayerItem(Visitor visit, const Args&... args)
{
    // The local copy shares its data with m_layerItems until the member is reassigned or changed.
    // isSharedWith() thus turns false once a visitor has replaced the page, and the loop stops
    // before it reaches a retired item. `alive` is tested first because the member cannot be read
    // once this item is deleted.
    const QPointer<PageGraphicsItem> alive(this);
    const QVector<LayerItem*> items = m_layerItems;
    for (auto it = items.begin(); alive && m_layerItems.isSharedWith(items) && it != items.end(); ++it)
        std::invoke(visit, *it, args...);
}

PageGraphicsItem::PageGraphicsItem(ElementItemFactoryManager* factory, Player* player, QGraphicsItem* parent)
    : QGraphicsObject(parent)
    , m_factory(factory)
    , m_player(player)
{
    setFlag(ItemHasNoContents);
}

PageGraphicsItem::~PageGraphicsItem()
{
    retire();
}

void PageGraphicsItem::setPage(Page* page)
{
    if (page == m_page)
        return;

    // Taken before anything new is built, so it holds the old children alone, perhaps with holders
    // of items retired earlier, which retire() passes over.
    const QList<QGraphicsItem*> previous = childItems();
    // Comes before the retiring, so a handler that runs meanwhile finds no page and no layers
    // here.
    forgetPage();
    for (QGraphicsItem* item : previous)
        PageGraphicsScene::retire(item);

    m_page = page;
    if (!page)
        return;
    addLaser();
    addBackground();
    for (Layer* layer : page->layers())
        addLayer(layer);
    // Needs the layers in place, since it looks for the board and the picture among their items.
    updateWhiteBoard();
    connect(page, &Page::elementChanged, this, &PageGraphicsItem::onElementChanged);
}

QRectF PageGraphicsItem::contentBoundingRect() const
{
    return m_frame ? m_frame->sceneBoundingRect() : QRectF();
}

void PageGraphicsItem::refresh()
{
    if (!m_page)
        return;
    if (const QString picture = m_page->backgroundImage(); !picture.isEmpty())
        m_frame->setPixmap(QPixmap(picture));
    forEachLayerItem(&LayerItem::refresh);
    // If a visitor has cleared the page, no layer is left to hold a board and this returns at
    // once.
    updateWhiteBoard();
}

void PageGraphicsItem::seek(qint64 ms)
{
    forEachLayerItem(&LayerItem::seek, ms);
    // The track belongs to the courseware, so the page's start is added: on a page that starts at
    // 60000, seeking to 1500 gives the laser 61500. forgetPage() clears m_laser along with m_page,
    // so a laser implies a page.
    if (m_laser)
        m_laser->currentTimeChange(ms + m_page->startTime());
}

void PageGraphicsItem::pause()
{
    forEachLayerItem(&LayerItem::pause);
}

void PageGraphicsItem::stop()
{
    forEachLayerItem(&LayerItem::stop);
}

void PageGraphicsItem::setOriginState()
{
    forEachLayerItem(&LayerItem::setOriginState);
}

void PageGraphicsItem::clearSelection()
{
    forEachLayerItem(&LayerItem::clearSelection);
}

void PageGraphicsItem::updateCursor()
{
    forEachLayerItem(&LayerItem::updateCursor);
}

void PageGraphicsItem::stopVideoItems()
{
    forEachLayerItem(&LayerItem::stopVideoItems);
}

void PageGraphicsItem::saveRecords()
{
    forEachLayerItem(&LayerItem::saveRecords);
}

void PageGraphicsItem::restoreRecords()
{
    forEachLayerItem(&LayerItem::restoreRecords);
}

void PageGraphicsItem::clearAssignment()
{
    forEachLayerItem(&LayerItem::clearAssignment);
}

void PageGraphicsItem::restoreAssignment()
{
    forEachLayerItem(&LayerItem::restoreAssignment);
}

void PageGraphicsItem::stopOralItems(Element* except)
{
    forEachLayerItem(&LayerItem::stopOralItems, except);
}

void PageGraphicsItem::setPrimaryVideoFrame(const ztcm::VideoFrame& frame)
{
    forEachLayerItem(&LayerItem::setPrimaryVideoFrame, frame);
}

LayerItem* PageGraphicsItem::layerItem(Layer* layer) const
{
    const auto found = std::find_if(m_layerItems.begin(), m_layerItems.end(),
                                    [layer](const LayerItem* item) { return &item->layer() == layer; });
    return found != m_layerItems.end() ? *found : nullptr;
}

LayerItem* PageGraphicsItem::layerItemByElement(Element* element) const
{
    const auto found = std::find_if(m_layerItems.begin(), m_layerItems.end(),
                                    [element](const LayerItem* item) { return item->elementItem(element); });
    return found != m_layerItems.end() ? *found : nullptr;
}

void PageGraphicsItem::setLayerVisible(int layerId, bool visible, bool exclusive)
{
    Layer* layer = m_page ? m_page->layerById(layerId) : nullptr;
    if (!layer)
        return;

    // Changing the layer can set off triggers that delete this item, hence the guard before going
    // on. From then on `layer` serves for comparison alone and is not read again.
    const QPointer<PageGraphicsItem> alive(this);
    layer->setCurrentVisible(visible, nullptr);
    if (alive && visible && exclusive)
        setUpperLayersVisible(false, layer);
}

void PageGraphicsItem::setAllLayersVisible(bool visible)
{
    setUpperLayersVisible(visible, nullptr);
}

ElementItem* PageGraphicsItem::elementItem(Element* element) const
{
    for (const LayerItem* layer : m_layerItems) {
        if (ElementItem* item = layer->elementItem(element))
            return item;
    }
    return nullptr;
}

ElementItem* PageGraphicsItem::elementItemById(int pageId, int elementId, bool deep) const
{
    return m_page ? elementItem(m_page->courseware()->elementById(pageId, elementId, deep)) : nullptr;
}

PageGraphicsItem* PageGraphicsItem::pageItemByElementId(int elementId)
{
    if (m_page && m_page->elementById(elementId, true))
        return this;
    // qAsConst keeps the loop from detaching a shared list. A detach would cut short a
    // forEachLayerItem() in progress, which takes a list that is no longer shared for a replaced
    // page.
    for (const LayerItem* layer : qAsConst(m_layerItems)) {
        if (PageGraphicsItem* page = layer->pageItemByElementId(elementId))
            return page;
    }
    return nullptr;
}

double PageGraphicsItem::maxElementItemZValue(Layer* layer) const
{
    const LayerItem* item = layerItem(layer);
    return item ? item->maxElementItemZValue() : 1.0;
}

void PageGraphicsItem::setElementItemsVisible(const QList<Element*>& elements, bool visible)
{
    for (Element* element : elements) {
        ElementItem* item = elementItem(element);
        if (!item)
            continue;
        // Opacity and visibility are set together, so a shown item does not keep the hidden
        // opacity from an earlier call.
        if (visible)
            item->setOrginOpacity();
        else
            item->setOpacity(ElementItem::kHiddenOpacity);
        item->setVisible(visible);
    }
}

void PageGraphicsItem::notifyElementResourceReady(int elementId)
{
    forEachLayerItem(&LayerItem::notifyElementResourceReady, elementId);
    const Element* element = m_page ? m_page->elementById(elementId, true) : nullptr;
    if (element && element->type() == WhiteBoardContainerItem::kType)
        updateWhiteBoard();
}

QGraphicsItem* PageGraphicsItem::ancestorItem(QGraphicsItem* item, int type)
{
    while (item && item->type() != type)
        item = item->parentItem();
    return item;
}

QList<QGraphicsItem*> PageGraphicsItem::ancestorItems(const QList<QGraphicsItem*>& items, int type)
{
    QList<QGraphicsItem*> ancestors;
    for (QGraphicsItem* item : items) {
        // Two items inside one element add it once, at the place of the first: a1, b1, a2 gives A,
        // B.
        if (QGraphicsItem* ancestor = ancestorItem(item, type); ancestor && !ancestors.contains(ancestor))
            ancestors.append(ancestor);
    }
    return ancestors;
}

ElementItem* PageGraphicsItem::ancestorElementItem(QGraphicsItem* item)
{
    // The cast rests on type() alone, so no other class may report ElementItem::Type.
    return static_cast<ElementItem*>(ancestorItem(item, ElementItem::Type));
}

QList<ElementItem*> PageGraphicsItem::ancestorElementItems(const QList<QGraphicsItem*>& items)
{
    QList<ElementItem*> ancestors;
    for (QGraphicsItem* ancestor : ancestorItems(items, ElementItem::Type))
        ancestors.append(static_cast<ElementItem*>(ancestor));
    return ancestors;
}

void PageGraphicsItem::retire()
{
    forgetPage();
    disconnect();
}

void PageGraphicsItem::forgetPage()
{
    if (m_page)
        m_page->disconnect(this);
    m_page = nullptr;
    m_frame = nullptr;
    m_laser = nullptr;
    // Also ends a forEachLayerItem() in progress. The items themselves stay children of this one
    // until they are retired, or deleted with it.
    m_layerItems = {};
}

void PageGraphicsItem::addLaser()
{
    ztc::LaserManager* track = m_page->courseware()->laserManager();
    if (!track || track->GetLaserCount() == 0)
        return;
    m_laser = new WhiteBoardLaserItem(track, this);
    m_laser->setZValue(kLaserZValue);
    m_laser->setPos(kLaserStartPos);
}

void PageGraphicsItem::addBackground()
{
    m_frame = new ContentFrameItem(this);
    // With its negative z value, the second flag draws the frame behind this item. The first cuts
    // the frame's children off at its edge.
    m_frame->setFlags(ItemClipsChildrenToShape | ItemNegativeZStacksBehindParent);
    m_frame->setZValue(kFrameZValue);
    m_frame->setRect(0, 0, m_page->contentWidth(), m_page->contentHeight());
    m_frame->setPen(Qt::NoPen);

    // A page without a number lets its panel show through.
    if (m_page->value()->GetNumber() < 0)
        return;
    if (const QString picture = m_page->backgroundImage(); !picture.isEmpty())
        m_frame->setPixmap(QPixmap(picture));
    else
        m_frame->setBrush(m_page->backgroundColor().isValid() ? m_page->backgroundColor() : QColor(Qt::white));
}

void PageGraphicsItem::addLayer(Layer* layer)
{
    // The new item is a child of this one, so the next setPage() finds it among childItems() and
    // retires it. Factory and player must not be null, as both are dereferenced here.
    auto* item = new LayerItem(*m_factory, *m_player, *layer, this);
    m_layerItems.append(item);
    item->setZValue(layer->value()->GetIndex());
    item->setVisible(layer->currentVisible());

    connect(item, &LayerItem::nextPageRequested, this, &PageGraphicsItem::nextPageRequested);
    connect(item, &LayerItem::prevPageRequested, this, &PageGraphicsItem::prevPageRequested);
    connect(item, &LayerItem::replayRequested, this, &PageGraphicsItem::replayRequested);
    connect(item, &LayerItem::downloadResourceRequested, this, &PageGraphicsItem::downloadResourceRequested);
    connect(item, &LayerItem::reportRequested, this, &PageGraphicsItem::reportRequested);
    connect(item, &LayerItem::viewImageRequested, this, &PageGraphicsItem::viewImageRequested);
    connect(item, &LayerItem::itemClicked, this, &PageGraphicsItem::choiceItemClicked);
    // The layer item is the context, so the connection ends with it even if the layer lives on.
    connect(layer, &Layer::visibleChanged, item, [this, item] { onLayerVisibleChanged(item); });

    // A page has one text selection and one recording at a time. The layer has seen to its own items.
    connect(item, &LayerItem::selectionChanged, this,
            [this, item](const QString& text, const QRectF& start, const QRectF& end, const QRectF& line) {
                forEachLayerItem([item](LayerItem* other) {
                    if (other != item)
                        other->clearTextSelection(nullptr);
                });
                emit selectionChanged(text, start, end, line);
            });
    connect(item, &LayerItem::aboutToRecord, this, [this, item](Element* element) {
        forEachLayerItem([item, element](LayerItem* other) {
            if (other != item)
                other->stopOralItems(element);
        });
        emit aboutToRecord(element);
    });
}

void PageGraphicsItem::setUpperLayersVisible(bool visible, const Layer* except)
{
    // Works on the layers and not on their items, which follow through visibleChanged and
    // onLayerVisibleChanged().
    forEachLayerItem([visible, except](const LayerItem* item) {
        if (Layer& layer = item->layer(); &layer != except && !layer.isBaseLayer())
            layer.setCurrentVisible(visible, nullptr);
    });
}

ElementItem* PageGraphicsItem::typeElementItem(const QString& type) const
{
    for (const LayerItem* layer : m_layerItems) {
        if (ElementItem* item = layer->typeElementItem(type))
            return item;
    }
    return nullptr;
}

// The drawing covers the page's first picture, or else a centred 4:3 area.
void PageGraphicsItem::updateWhiteBoard()
{
    auto* board = static_cast<WhiteBoardContainerItem*>(typeElementItem(WhiteBoardContainerItem::kType));
    if (!board)
        return;

    // `size` carries only the proportions of the drawing until it is scaled into `box`, the area
    // in the scene that it must fit.
    QSizeF size(4, 3);
    QRectF box;
    if (const auto* image = static_cast<ImageElementItem*>(typeElementItem(ImageElementItem::kType))) {
        // An element of 400 x 200 whose image takes up 300 x 300 gives a drawing of 300 x 150,
        // which starts at the board's top left corner in the scene.
        size = image->element()->rect().size();
        box = QRectF(board->mapToScene(board->boundingRect().topLeft()), image->imageRect().size());
    } else {
        const QSizeF page = mapRectToScene(0, 0, m_page->width(), m_page->height()).size();
        // For a page that measures 1280 x 720 in the scene, the width is 960 and the box starts at
        // x = 160.
        const double width = std::trunc(4 * page.height() / 3);
        box = QRectF((page.width() - width) / 2, 0, width, page.height());
    }
    // An image without a size or a page of no height ends here, before the scales are worked out.
    if (box.isEmpty() || size.isEmpty())
        return;

    size.scale(box.size(), Qt::KeepAspectRatio);
    // For the 960 x 720 box of such a page, 960 / 630 is about 1.52 and 720 / 495 about 1.45, so
    // updateItems() gets 1.45 as the smaller scale.
    const double xScale = size.width() / kDrawingSize.width();
    const double yScale = size.height() / kDrawingSize.height();
    m_page->resetPonits(xScale, yScale, box.x(), box.y());
    board->updateItems(xScale, std::min(xScale, yScale), size.width());
}

void PageGraphicsItem::onLayerVisibleChanged(LayerItem* item)
{
    const Layer& layer = item->layer();
    // Triggers may run inside the emit and delete the item, so it is touched afterwards only if
    // this guard still holds.
    const QPointer<LayerItem> alive(item);
    if (auto* pageScene = qobject_cast<PageGraphicsScene*>(scene())) {
        const EventType type = layer.currentVisible() ? EventType::LayerShown : EventType::LayerHidden;
        emit pageScene->eventTriggered({type, m_page->id(), layer.id(), layer.id(), 0, {}});
    }
    // The triggers may have changed it again.
    if (alive)
        item->setVisible(layer.currentVisible());
}

void PageGraphicsItem::onElementChanged(Element* element, ElementChange change, void* sender)
{
    // Changes to an element that no layer shows are dropped.
    if (LayerItem* layer = layerItemByElement(element))
        layer->onElementChanged(element, change, sender);
}

} // namespace ztcp
