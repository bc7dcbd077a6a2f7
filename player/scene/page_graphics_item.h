#pragma once

#include "player/core/runtime/element_change.h"
#include "player/scene/graphics_item_type.h"
#include "player/scene/part_text_effects.h"

#include <QGraphicsObject>
#include <QVector>

namespace ztcm {
struct VideoFrame;
}

namespace ztcp {

class ContentFrameItem;
class ElementItem;
class ElementItemFactoryManager;
class Layer;
class LayerItem;
class Page;
class Player;
class WhiteBoardLaserItem;

/// Shows a page, for the scene or inside a dynamic panel: its background, its layers and the laser dot. Without a page
/// it does nothing, and look-ups answer null. What it shares with LayerItem is described there.
class PageGraphicsItem : public QGraphicsObject
{
    Q_OBJECT

public:
    enum { Type = graphics_item_type::kPage };

    PageGraphicsItem(ElementItemFactoryManager* factory, Player* player, QGraphicsItem* parent);
    ~PageGraphicsItem() override;

    Page* page() const { return m_page; }
    /// The item must be in its scene by now. The old items are retired, so their handlers may call this.
    void setPage(Page* page);

    int type() const override { return Type; }
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
    /// The background, in the scene.
    QRectF contentBoundingRect() const;

    void refresh();
    /// `ms` is the page's time.
    void seek(qint64 ms);
    void tick(qint64 ms) { seek(ms); }
    void pause();
    void stop();
    void setOriginState();
    void clearSelection();
    void updateCursor();
    void stopVideoItems();
    void stopOralItems(Element* except);
    void saveRecords();
    void restoreRecords();
    void clearAssignment();
    void restoreAssignment();
    void setPrimaryVideoFrame(const ztcm::VideoFrame& frame);

    // Layers

    LayerItem* layerItem(Layer* layer) const;
    LayerItem* layerItemByElement(Element* element) const;
    /// Showing a layer `exclusive`ly hides all others. Base layers are spared by that, and by the next.
    void setLayerVisible(int layerId, bool visible, bool exclusive);
    void setAllLayersVisible(bool visible);

    // Elements

    ElementItem* elementItem(Element* element) const;
    /// `deep` also finds the children of groups and summary controls.
    ElementItem* elementItemById(int pageId, int elementId, bool deep) const;
    /// This item or a panel's, whichever shows that element.
    PageGraphicsItem* pageItemByElementId(int elementId);
    /// 1 for a layer of another page.
    double maxElementItemZValue(Layer* layer) const;
    /// A shown item gets its designed opacity.
    void setElementItemsVisible(const QList<Element*>& elements, bool visible);
    void notifyElementResourceReady(int elementId);

    // The letters that effects will reveal. A text that shows a state is left alone.

    void hidePartText(const PartTextEffects& effects);
    void showPartText(const PartTextEffects& effects);
    void setPartTextFill(const PartTextEffects& effects, bool on);

    /// The item itself or its nearest ancestor of that type; the lists hold each of those once.
    static QGraphicsItem* ancestorItem(QGraphicsItem* item, int type);
    static QList<QGraphicsItem*> ancestorItems(const QList<QGraphicsItem*>& items, int type);
    static ElementItem* ancestorElementItem(QGraphicsItem* item);
    static QList<ElementItem*> ancestorElementItems(const QList<QGraphicsItem*>& items);

    /// Cuts the item off from its page; see PageGraphicsScene::retire().
    void retire();

signals:
    void choiceItemClicked(bool answer);
    void nextPageRequested();
    void prevPageRequested();
    void replayRequested();
    void selectionChanged(const QString& text, const QRectF& start, const QRectF& end, const QRectF& line_rect);
    void downloadResourceRequested(ztcp::Page* page, int element_id, const QString& res_id);
    void viewImageRequested(const QString& url);
    void reportRequested(int event_type, const QString& event_id, const QString& event_json);
    void aboutToRecord(ztcp::Element* e);

private:
    /// The visitor may set off triggers that replace the page.
    template <class Visitor, class... Args>
    void forEachLayerItem(Visitor visit, const Args&... args);
    /// Leaves the items as they are.
    void forgetPage();
    void addBackground();
    void addLaser();
    void addLayer(Layer* layer);
    void setUpperLayersVisible(bool visible, const Layer* except);
    ElementItem* typeElementItem(const QString& type) const;
    void updateWhiteBoard();
    void onLayerVisibleChanged(LayerItem* item);
    void onElementChanged(Element* element, ElementChange change, void* sender);

    ElementItemFactoryManager* const m_factory;
    Player* const m_player;
    Page* m_page = nullptr;
    ContentFrameItem* m_frame = nullptr;
    QVector<LayerItem*> m_layerItems;
    WhiteBoardLaserItem* m_laser = nullptr;
};

} // namespace ztcp
