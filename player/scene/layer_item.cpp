#include "player/scene/layer_item.h"

#include "model/elements/element_video.h"
#include "player/core/player.h"
#include "player/core/runtime/elements/dynamic_panel_element.h"
#include "player/core/runtime/elements/oral_control_element.h"
#include "player/core/runtime/elements/text_element.h"
#include "player/core/runtime/layer.h"
#include "player/core/runtime/page.h"
#include "player/scene/element_item_factory_manager.h"
#include "player/scene/element_records.h"
#include "player/scene/items/dynamic_panel_element_item.h"
#include "player/scene/items/text_element_item.h"
#include "player/scene/items/video_surface_element_item.h"
#include "player/scene/items/whiteboard/white_board_container_item.h"
#include "player/scene/page_graphics_item.h"
#include "player/scene/page_graphics_scene.h"
#include "player/scene/text_edit.h"
#include "player/view/player_widget.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsSceneMouseEvent>
#include <QPointer>

namespace ztcp {

namespace {

constexpr double kLeastTopZValue = 10.0;

void showHtml(TextElementItem& item, const QString& html)
{
    item.resetHtml(html);
    item.updateCurrentContent();
}

void clearSelectionOf(const TextElementItem& item)
{
    TextEdit* edit = item.edit();
    if (!edit || !edit->textCursor().hasSelection())
        return;
    QTextCursor cursor = edit->textCursor();
    cursor.clearSelection();
    edit->setTextCursor(cursor);
}

void returnToOrigin(ElementItem& item)
{
    item.show();
    item.setOriginPos();
    item.setOriginScale();
    item.setOriginRotation();
    item.setOrginOpacity();

    Element* element = item.element();
    if (auto* panel = element->as<DynamicPanelElement>()) {
        if (const auto* first = panel->value()->GetPanelAt(0))
            panel->setCurrentPanel(QString::fromStdString(first->name), nullptr);
    } else if (element->value()->GetEffects().ExistSupportTextEffect()) {
        if (auto* text = dynamic_cast<TextElementItem*>(&item))
            showHtml(*text, element->as<TextElement>()->designedHtml());
    }
}

} // namespace

template <class Item, class Visitor>
void LayerItem::forEachItem(Visitor visit)
{
    const QPointer<LayerItem> alive(this);
    const QVector<ElementItem*> items = m_items;
    for (auto it = items.begin(); alive && it != items.end(); ++it) {
        if (auto* item = dynamic_cast<Item*>(*it); item && !item->isRetired())
            std::invoke(visit, *item);
    }
}

LayerItem::LayerItem(ElementItemFactoryManager& factory, Player& player, Layer& layer, QGraphicsItem* parent)
    : QGraphicsObject(parent)
    , m_factory(factory)
    , m_player(player)
    , m_layer(layer)
    , m_rect(0, 0, layer.page()->width(), layer.page()->height())
{
    for (Element* element : layer.elements()) {
        if (element->isVisible())
            addElementItem(element, this);
    }

    connect(&layer, &Layer::elementChanged, this, &LayerItem::onElementChanged);
    connect(layer.page(), &Page::discarded, this, &LayerItem::onPageDiscarded);
    if (layer.containsSummaryControl())
        connect(&player, &Player::learnedStateChanged, this, &LayerItem::onLearnedStateChanged);
}

LayerItem::~LayerItem()
{
    // The items may use their layer item to the last.
    retire();
    qDeleteAll(childItems());
}

ElementItem* LayerItem::addElementItem(Element* element, QGraphicsItem* parent)
{
    if (ElementItem* known = m_itemByElement.value(element))
        return known;
    ElementItem* item = m_factory.createItem(this, element, parent ? parent : this);
    if (!item)
        return nullptr;

    m_items.append(item);
    m_itemByElement.insert(element, item);
    if (auto* panel = dynamic_cast<DynamicPanelElementItem*>(item))
        m_panels.append(panel);
    connectItem(item);

    item->updateFromElement();
    item->setZValue(element->zValue());
    item->show();
    if (const QWidget* view = m_player.view(); view && !view->styleSheet().isEmpty())
        setProxyWidgetStyleSheet(item, view->styleSheet());
    return item;
}

ElementItem* LayerItem::elementItem(Element* element) const
{
    if (!element || element->page() == m_layer.page())
        return m_itemByElement.value(element);

    for (const PageGraphicsItem* page : panelPages()) {
        if (ElementItem* item = page->elementItem(element))
            return item;
    }
    return nullptr;
}

ElementItem* LayerItem::typeElementItem(const QString& type) const
{
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [&type](const ElementItem* item) { return item->elementType() == type; });
    return found != m_items.end() ? *found : nullptr;
}

PageGraphicsItem* LayerItem::pageItemByElementId(int elementId) const
{
    for (PageGraphicsItem* page : panelPages()) {
        if (PageGraphicsItem* found = page->pageItemByElementId(elementId))
            return found;
    }
    return nullptr;
}

double LayerItem::maxElementItemZValue() const
{
    double top = kLeastTopZValue;
    for (const ElementItem* item : m_items)
        top = std::max(top, item->zValue());
    return top;
}

void LayerItem::refresh()
{
    forEachItem(&ElementItem::onResourceReady);
}

void LayerItem::seek(qint64 ms)
{
    if (ElementItem* board = m_itemByElement.value(m_layer.whiteBoardElement()))
        static_cast<WhiteBoardContainerItem*>(board)->setCurrentTime(ms);
}

void LayerItem::pause()
{
    forEachItem(&ElementItem::pause);
}

void LayerItem::stop()
{
    forEachItem(&ElementItem::stop);
}

void LayerItem::updateCursor()
{
    forEachItem(&ElementItem::updateCursor);
}

void LayerItem::setOriginState()
{
    forEachItem(returnToOrigin);
    setZValue(m_layer.value()->GetIndex());
    setVisible(m_layer.value()->IsVisible());
}

void LayerItem::clearSelection()
{
    clearTextSelection(nullptr);
    for (PageGraphicsItem* page : panelPages())
        page->clearSelection();
}

void LayerItem::clearTextSelection(Element* except)
{
    forEachItem<TextElementItem>([except](const TextElementItem& item) {
        if (item.element() != except)
            clearSelectionOf(item);
    });
}

void LayerItem::stopVideoItems()
{
    forEachItem([](ElementItem& item) {
        if (item.elementType() == ztc::ElementVideo::kTypeName)
            item.stop();
    });
    for (PageGraphicsItem* page : panelPages())
        page->stopVideoItems();
}

void LayerItem::stopOralItems(Element* except)
{
    forEachItem([except](ElementItem& item) {
        if (item.element() != except && item.element()->as<OralControlElement>())
            item.stop();
    });
    for (PageGraphicsItem* page : panelPages())
        page->stopOralItems(except);
}

void LayerItem::notifyElementResourceReady(int elementId)
{
    // By the items, since those of a summary control show elements that the page does not list.
    forEachItem([elementId](ElementItem& item) {
        if (item.element()->id() == elementId)
            item.onResourceReady();
    });
}

void LayerItem::setPrimaryVideoFrame(const ztcm::VideoFrame& frame)
{
    forEachItem<VideoSurfaceElementItem>([&frame](VideoSurfaceElementItem& item) { item.setVideoFrame(frame); });
}

void LayerItem::saveRecords()
{
    forEachItem(saveElementRecord);
    m_layer.setRecordedVisible(isVisibleTo(parentItem()));
}

void LayerItem::restoreRecords()
{
    forEachItem(restoreElementRecord);
    setVisible(m_layer.recordedVisible());
}

void LayerItem::clearAssignment()
{
    forEachItem<TextElementItem>(
        [](TextElementItem& item) { item.element()->as<TextElement>()->setAssignmentHtml({}); });
}

void LayerItem::restoreAssignment()
{
    forEachItem<TextElementItem>([](TextElementItem& item) {
        if (const QString html = item.element()->as<TextElement>()->assignmentHtml(); !html.isEmpty())
            showHtml(item, html);
    });
}

bool LayerItem::onElementChanged(Element* element, ElementChange change, void* sender)
{
    ElementItem* item = elementItem(element);
    if (!item || item == sender)
        return false;
    item->onElementChanged(change);
    return true;
}

void LayerItem::retire()
{
    if (std::exchange(m_retired, true))
        return;
    disconnect();
    m_layer.disconnect(this);
    m_layer.page()->disconnect(this);
    m_player.disconnect(this);
}

void LayerItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && shieldsLowerLayersAt(event->scenePos()))
        event->accept();
    else
        QGraphicsObject::mousePressEvent(event);
}

void LayerItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (shieldsLowerLayersAt(event->scenePos()))
        event->accept();
    else
        QGraphicsObject::mouseMoveEvent(event);
}

QVariant LayerItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemVisibleHasChanged && !m_retired) {
        m_layer.setCurrentVisible(isVisibleTo(parentItem()), this, false);
        if (!isVisible())
            stop();
    }
    return QGraphicsObject::itemChange(change, value);
}

QVector<PageGraphicsItem*> LayerItem::panelPages() const
{
    QVector<PageGraphicsItem*> pages;
    for (const DynamicPanelElementItem* panel : m_panels) {
        if (panel->panelItem())
            pages.append(panel->panelItem());
    }
    return pages;
}

bool LayerItem::shieldsLowerLayersAt(const QPointF& scenePos) const
{
    return m_layer.page()->isStroyPage() && std::any_of(m_items.begin(), m_items.end(), [&](const ElementItem* item) {
               return item->isVisibleTo(this) && item->boundingRect().contains(item->mapFromScene(scenePos));
           });
}

// Elements return to their designed state without announcing it.
void LayerItem::onPageDiscarded()
{
    forEachItem([](ElementItem& item) {
        item.buildCurrentContent();
        item.onElementChanged(ElementChange::EnabledChange);
    });
}

void LayerItem::onLearnedStateChanged()
{
    Element* summary = m_layer.summaryControlElement();
    ElementItem* outdated = m_itemByElement.value(summary);
    if (!outdated)
        return;

    PageGraphicsScene::retire(outdated);
    const QVector<ElementItem*> items = m_items;
    for (ElementItem* item : items) {
        if (item->isRetired()) {
            m_items.removeOne(item);
            m_itemByElement.remove(item->element());
            m_panels.removeOne(dynamic_cast<DynamicPanelElementItem*>(item));
        }
    }
    addElementItem(summary, this);
}

void setProxyWidgetStyleSheet(QGraphicsItem* item, const QString& styleSheet)
{
    for (QGraphicsItem* child : item->childItems()) {
        const auto* proxy = qgraphicsitem_cast<QGraphicsProxyWidget*>(child);
        // The widgets of a group's children get here once for themselves and once for each group around them.
        if (QWidget* widget = proxy ? proxy->widget() : nullptr; widget && !widget->styleSheet().startsWith(styleSheet))
            widget->setStyleSheet(styleSheet + widget->styleSheet());
        setProxyWidgetStyleSheet(child, styleSheet);
    }
}

} // namespace ztcp
