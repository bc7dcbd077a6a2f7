#pragma once

#include "player/core/runtime/element_change.h"
#include "player/scene/graphics_item_type.h"

#include <QGraphicsObject>
#include <QHash>
#include <QVector>

namespace ztcm {
struct VideoFrame;
}

namespace ztcp {

class DynamicPanelElementItem;
class Element;
class ElementItem;
class ElementItemFactoryManager;
class Layer;
class Page;
class PageGraphicsItem;
class Player;

/// Shows one layer. It builds an item for each element that is designed visible, finds them again, and relays their
/// signals. The children of groups and summary controls are among its items; those of states and panels are not.
class LayerItem : public QGraphicsObject
{
    Q_OBJECT

public:
    LayerItem(ElementItemFactoryManager& factory, Player& player, Layer& layer, QGraphicsItem* parent);
    ~LayerItem() override;

    ElementItemFactoryManager& elementItemFactoryManager() const { return m_factory; }
    Player& player() const { return m_player; }
    Layer& layer() const { return m_layer; }

    int type() const override { return graphics_item_type::kPart; }
    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

    /// Builds the element's item unless it has one; null for a kind that is not shown. A null `parent` is the layer.
    ElementItem* addElementItem(Element* element, QGraphicsItem* parent);
    /// Also finds the items inside panels, at any depth.
    ElementItem* elementItem(Element* element) const;
    ElementItem* typeElementItem(const QString& type) const;
    /// The page item of the panel that shows that element.
    PageGraphicsItem* pageItemByElementId(int elementId) const;
    /// At least 10.
    double maxElementItemZValue() const;

    void refresh();
    /// `ms` is the page's time.
    void seek(qint64 ms);
    void pause();
    void stop();
    void updateCursor();
    /// Returns the layer and its items to how they were designed.
    void setOriginState();
    /// Also inside panels, unlike the next.
    void clearSelection();
    void clearTextSelection(Element* except);
    void stopVideoItems();
    void stopOralItems(Element* except);
    void notifyElementResourceReady(int elementId);
    void setPrimaryVideoFrame(const ztcm::VideoFrame& frame);

    /// Copy what the learner has done to the recorded values of the layer and its elements, and back.
    void saveRecords();
    void restoreRecords();
    /// Forget the texts that triggers have assigned, and show them again.
    void clearAssignment();
    void restoreAssignment();

    /// Answers whether an item was told. An item is not told of its own change.
    bool onElementChanged(Element* element, ElementChange change, void* sender);

    /// Cuts the item off from its layer; see PageGraphicsScene::retire().
    void retire();

signals:
    void nextPageRequested();
    void prevPageRequested();
    void replayRequested();
    void selectionChanged(const QString& text, const QRectF& start, const QRectF& end, const QRectF& line_rect);
    void aboutToRecord(ztcp::Element* except_element);
    void downloadResourceRequested(ztcp::Page* page, int element_id, const QString& res_id);
    void itemClicked(bool answer);
    void viewImageRequested(const QString& url);
    void reportRequested(int event_type, const QString& event_id, const QString& event_json);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    /// Visits the items of that class. The visitor may set off triggers that change or retire the layer.
    template <class Item = ElementItem, class Visitor>
    void forEachItem(Visitor visit);
    QVector<PageGraphicsItem*> panelPages() const;
    bool shieldsLowerLayersAt(const QPointF& scenePos) const;
    void connectItem(ElementItem* item);
    void onPageDiscarded();
    void onLearnedStateChanged();

    ElementItemFactoryManager& m_factory;
    Player& m_player;
    Layer& m_layer;
    const QRectF m_rect;
    /// In the order in which they were built.
    QVector<ElementItem*> m_items;
    QHash<Element*, ElementItem*> m_itemByElement;
    QVector<DynamicPanelElementItem*> m_panels;
    bool m_retired = false;
};

/// Puts `styleSheet` before the sheet of every widget that is embedded below `item`.
void setProxyWidgetStyleSheet(QGraphicsItem* item, const QString& styleSheet);

} // namespace ztcp
