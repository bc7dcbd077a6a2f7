/*
 * Shows one page: a background and one layer item per layer, kept in m_layerItems under the
 * layer's pointer. setPage() removes the items of the old page, makes those of the new one and
 * connects the page and its selection model, whose signals then keep the items up to date.
 * buildMore() and takeDownMore() spread the heavy work over several calls, each with a deadline.
 * Scale, video frames, saving and highlights are handed down to the layer items, and their signals
 * are passed on outwards.
 */
#include "editor/items/scene/page_graphics_item.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/scene/page_background_item.h"
#include "editor/services/util/images.h"
#include "model/elements/element_oral_control.h"

#include <QGraphicsScene>
#include <QPen>
#include <QTimer>

#include <algorithm>

namespace {

// The kind of change that makes an oral control refresh its settings, and the property it names.
constexpr auto kOralProperty = ztc::PropertyType(17);
// Deferred, so that the item has been fully added or removed first.
constexpr int kOralRefreshDelayMs = 1;

} // namespace

PageGraphicsItem::PageGraphicsItem(QGraphicsItem* parent)
    : QGraphicsObject(parent)
{}

PageGraphicsItem::~PageGraphicsItem()
{
    // The layer items go before the factory that made their items.
    const QList<LayerItem*> items = m_layerItems.values();
    // The hash is emptied before the items are deleted, so it never holds a deleted item. Left to
    // the base class, these children would be deleted only after m_factoryManager, a member they
    // were given by address.
    m_layerItems.clear();
    qDeleteAll(items);
}

// Without a page or courseware the size is 1 by 1, so the bounding rectangle is never empty for
// want of a document.
QSizeF PageGraphicsItem::coursewareSize() const
{
    const Courseware* courseware = m_page ? m_page->courseware() : nullptr;
    return courseware ? QSizeF(courseware->size()) : QSizeF(1, 1);
}

QRectF PageGraphicsItem::boundingRect() const
{
    return QRectF(QPointF(0, 0), coursewareSize());
}

// Draws nothing itself; the background and the layer items do the painting.
void PageGraphicsItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

void PageGraphicsItem::removeLayerItem(LayerItem* item)
{
    item->updateDragDropExerciseTip(LayerItem::kTipNoExercise);
    item->hide();
    // After removeItem() the scene no longer owns the item, so it is deleted here. The caller must
    // already have taken it out of m_layerItems.
    if (QGraphicsScene* scene = item->scene())
        scene->removeItem(item);
    delete item;
}

// Setting the same page again does nothing. Otherwise the old page is disconnected first, so that
// none of its signals arrive while its items are being removed.
void PageGraphicsItem::setPage(Page* page)
{
    if (page == m_page)
        return;
    if (m_page)
        disconnect(m_page, nullptr, this, nullptr);
    if (m_page && m_page->selectionModel())
        disconnect(m_page->selectionModel(), nullptr, this, nullptr);
    const QList<LayerItem*> old = m_layerItems.values();
    m_layerItems.clear();
    for (LayerItem* item : old)
        removeLayerItem(item);
    delete m_background;
    m_background = nullptr;
    // The bounding rectangle comes from m_page, so the scene has to be told before the page is
    // exchanged.
    prepareGeometryChange();
    // A taking down that was begun for the old page must not keep buildMore() from building the
    // new one.
    m_takingDown = false;
    m_page = page;
    if (!page)
        return;

    m_background = new PageBackgroundItem(this);
    m_background->setFlag(ItemClipsChildrenToShape);
    m_background->setFlag(ItemNegativeZStacksBehindParent);
    m_background->setZValue(scene_z::kPageBackground);
    m_background->setRect(QRectF(QPointF(0, 0), coursewareSize()));
    // Without a pen the bounding rectangle equals the rectangle set above, and
    // onBackgroundChanged() takes the picture's size from it.
    m_background->setPen(QPen(Qt::NoPen));
    for (Layer* layer : page->layers())
        addLayer(layer);
    onBackgroundChanged();

    connect(page, &Page::backgroundColorChanged, this, &PageGraphicsItem::onBackgroundChanged);
    connect(page, &Page::backgroundUrlChanged, this, &PageGraphicsItem::onBackgroundChanged);
    connect(page, &Page::layerAdded, this, &PageGraphicsItem::addLayer);
    connect(page, &Page::layersAboutToBeRemoved, this, &PageGraphicsItem::onLayersAboutToBeRemoved);
    PageSelectionModel* selection = page->selectionModel();
    connect(selection, &PageSelectionModel::currentLayerChanged, this, &PageGraphicsItem::onCurrentLayerChanged);
    connect(selection, &PageSelectionModel::elementsHighlighted, this, &PageGraphicsItem::onElementsHighlighted);
    connect(page, &Page::pasteText, this, &PageGraphicsItem::onPasteText);
    connect(page, &Page::effectLabelVisibleChanged, this, &PageGraphicsItem::onEffectLabelVisibleChanged);
    // The signal for the current layer came before the connection, if at all, so its handler is
    // called by hand, with no previous layer.
    if (page->layerCount() > 0)
        onCurrentLayerChanged(selection->currentLayerToEdit(), nullptr);
}

// True means that there is nothing left to build. The layers are built in page order, and the
// first one that runs out of time ends the call, so later layers wait for the next one. It stays
// false while the page is being taken down.
bool PageGraphicsItem::buildMore(const QDeadlineTimer& deadline)
{
    if (m_takingDown)
        return false;
    if (!m_page)
        return true;
    for (Layer* layer : m_page->layers()) {
        LayerItem* item = m_layerItems.value(layer);
        if (item && !item->buildMore(deadline))
            return false;
    }
    return true;
}

// A page without layer items counts as built, since all_of() is true for an empty range.
bool PageGraphicsItem::isBuilt() const
{
    return !m_takingDown && std::all_of(m_layerItems.cbegin(), m_layerItems.cend(), [](const LayerItem* item) {
        return item->isBuilt();
    });
}

bool PageGraphicsItem::takeDownMore(const QDeadlineTimer& deadline)
{
    // Stays set until setPage() brings a different page, so buildMore() and isBuilt() answer false
    // from here on.
    m_takingDown = true;
    if (!m_page)
        return true;
    const QList<Layer*> layers = m_page->layers();
    // Goes from the last layer to the first, the reverse of building. The layer items themselves
    // stay in m_layerItems; only their contents are taken down.
    for (auto layer = layers.crbegin(); layer != layers.crend(); ++layer) {
        LayerItem* item = m_layerItems.value(*layer);
        if (item && !item->takeDownMore(deadline))
            return false;
    }
    return true;
}

// Serves both setPage() and the page's layerAdded signal. The new item is a child of this one and
// takes over the read-only state and scale set earlier, so a layer added later matches the others.
LayerItem* PageGraphicsItem::addLayer(Layer* layer)
{
    auto* item = new LayerItem(&m_factoryManager, *layer, this,
                               m_buildsInSlices ? LayerItem::Building::InSlices : LayerItem::Building::AtOnce);
    m_layerItems.insert(layer, item);
    if (m_readOnly) {
        item->setFlag(ItemClipsToShape);
    } else {
        item->setFlag(ItemIsSelectable);
        item->setFlag(ItemSendsGeometryChanges);
    }
    item->setPos(0, 0);
    item->setZValue(layer->zValue());
    item->setVisible(layer->isSceneVisible());
    item->setSceneScale(m_sceneScale);

    connect(item, &LayerItem::widgetElementLoadFinished, this, &PageGraphicsItem::widgetElementLoadFinished);
    connect(item, &LayerItem::elementItemAdded, this, &PageGraphicsItem::onElementItemAdded);
    connect(item, &LayerItem::elementItemChanged, this, &PageGraphicsItem::elementItemChanged);
    connect(item, &LayerItem::elementItemRemoved, this, &PageGraphicsItem::onElementItemRemoved);
    connect(item, &LayerItem::undoCommandYielded, this, &PageGraphicsItem::undoCommandYielded);
    connect(item, &LayerItem::stateElementItemAdded, this, &PageGraphicsItem::stateElementItemAdded);
    connect(item, &LayerItem::stateElementItemRemove, this, &PageGraphicsItem::stateElementItemRemove);
    connect(item, &LayerItem::stateEditBegin, this, &PageGraphicsItem::stateEditBegin);
    connect(item, &LayerItem::stateEditEnd, this, &PageGraphicsItem::stateEditEnd);
    return item;
}

LayerItem* PageGraphicsItem::currentLayerItem() const
{
    return m_page ? layerItem(m_page->selectionModel()->currentLayer()) : nullptr;
}

void PageGraphicsItem::setReadOnly(bool readOnly)
{
    // Kept for addLayer(), which sets the flags of later layers by it.
    m_readOnly = readOnly;
    for (LayerItem* item : qAsConst(m_layerItems))
        item->setReadOnly(readOnly);
}

// A hit on the layer item itself, and not on an element in it, counts as a hit on the background.
bool PageGraphicsItem::isHitBackground(const QGraphicsItem* item) const
{
    return item && item->type() == item_type::kLayer;
}

void PageGraphicsItem::setSceneScale(double scale)
{
    m_sceneScale = scale;
    for (LayerItem* item : qAsConst(m_layerItems))
        item->setSceneScale(scale);
}

void PageGraphicsItem::setPrimaryVideoFrame(const ztcm::VideoFrame& frame)
{
    for (LayerItem* item : qAsConst(m_layerItems))
        item->setPrimaryVideoFrame(frame);
}

void PageGraphicsItem::stopActivities()
{
    for (LayerItem* item : qAsConst(m_layerItems))
        item->stopActivities();
}

void PageGraphicsItem::beginToSave()
{
    for (LayerItem* item : qAsConst(m_layerItems))
        item->beginToSave();
}

void PageGraphicsItem::onBackgroundChanged()
{
    // Pages other than story pages keep the background as it was made. A picture takes precedence
    // over the colour.
    if (!m_page || !m_background || !m_page->isStoryPage())
        return;
    const QString url = m_page->backgroundUrl();
    if (!url.isEmpty()) {
        m_background->setBrush(Page::kDefaultBackgroundColor);
        const QSize target = m_background->boundingRect().size().toSize();
        const QPixmap picture(url);
        const Courseware* courseware = m_page->courseware();
        const double ratio = courseware ? courseware->aspectRatio() : 1.0;
        // A picture that cannot be loaded is null; it is then hidden and the default colour shows
        // alone.
        m_background->setPixmap(picture.isNull() ? QPixmap() : util::scaledPixmap(picture, target, ratio));
        return;
    }
    const QColor color = m_page->backgroundColor();
    m_background->setBrush(color.isValid() ? color : Page::kDefaultBackgroundColor);
    // Takes away the picture left from an earlier address, which would cover the colour.
    m_background->setPixmap(QPixmap());
}

void PageGraphicsItem::onLayersAboutToBeRemoved(const QList<Id>& ids)
{
    for (Id id : ids) {
        // The layer is still on the page at this point, so its id can be resolved. take() removes
        // the entry before the item is deleted.
        Layer* layer = m_page->layerById(id);
        if (LayerItem* item = m_layerItems.take(layer))
            removeLayerItem(item);
    }
}

void PageGraphicsItem::onCurrentLayerChanged(Layer* current, Layer* previous)
{
    LayerItem* currentItem = m_layerItems.value(current);
    if (currentItem) {
        // Raises the current layer above its own place in the order; it gets its own z value back
        // when another layer takes over.
        currentItem->setZValue(scene_z::kCurrentLayer);
        currentItem->setGrayed(false);
    }
    LayerItem* previousItem = m_layerItems.value(previous);
    // If both are the same layer, it must stay raised and not be grayed again.
    if (!previousItem || previousItem == currentItem)
        return;
    // previous cannot be null here, since an item was found under it.
    const bool shown = previous->isSceneVisible();
    // With no new current item, the previous one keeps its raised place and its tip.
    if (currentItem) {
        previousItem->setZValue(previous->zValue());
        previousItem->updateDragDropExerciseTip(shown && previous->containsExercise() ? LayerItem::kTipShown
                                                                                      : LayerItem::kTipNoExercise);
    }
    // Only a layer that is shown is grayed.
    previousItem->setGrayed(shown);
}

void PageGraphicsItem::onElementsHighlighted(const QList<Id>& ids)
{
    for (LayerItem* item : qAsConst(m_layerItems))
        item->highlightElementItems(ids);
}

void PageGraphicsItem::onPasteText(int elementId, TextPasteOption option)
{
    if (LayerItem* item = currentLayerItem())
        item->pasteText(elementId, option);
}

void PageGraphicsItem::onEffectLabelVisibleChanged(bool visible)
{
    for (LayerItem* item : qAsConst(m_layerItems))
        item->setEffectLabelVisible(visible);
}

void PageGraphicsItem::onElementItemAdded(ElementItem* item)
{
    emit elementItemAdded(item);
    // Added text can matter to oral controls, so they are refreshed once the item is in place. The
    // timer is bound to this object and does not fire after it is destroyed.
    if (item->element()->isType("text"))
        QTimer::singleShot(kOralRefreshDelayMs, this, &PageGraphicsItem::delayUpdateOralElements);
}

void PageGraphicsItem::onElementItemRemoved(ElementItem* item)
{
    emit elementItemRemoved(item);
    const Element* element = item->element();
    if (const auto* oral = dynamic_cast<const ztc::ElementOralControl*>(element->model())) {
        // When an oral control goes, the element it refers to loses its highlight. That element
        // may be on any layer, so all are asked, and those without the id ignore it.
        if (oral->IsReferenceUseRef()) {
            for (LayerItem* layerItem : qAsConst(m_layerItems))
                layerItem->unhighlightElementItems({oral->GetReferenceRef()});
        }
    }
    if (element->isType("text"))
        QTimer::singleShot(kOralRefreshDelayMs, this, &PageGraphicsItem::delayUpdateOralElements);
}

void PageGraphicsItem::delayUpdateOralElements()
{
    // The page may have been taken away during the delay.
    if (!m_page)
        return;
    for (Layer* layer : m_page->layers()) {
        for (Element* element : layer->elements()) {
            // Looks one level down, so oral controls directly inside a group are refreshed as well
            // as those on the layer itself.
            for (Element* child : element->children()) {
                if (child->isType("oralControl"))
                    child->notifyChanged(element_change::OralSettings, kOralProperty, this);
            }
            if (element->isType("oralControl"))
                element->notifyChanged(element_change::OralSettings, kOralProperty, this);
        }
    }
}
