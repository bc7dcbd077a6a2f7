#pragma once

#include "editor/document/id.h"
#include "editor/document/states/state.h"
#include "editor/items/element/element_item_factory.h"
#include "editor/services/text_paste_option.h"

#include <QDeadlineTimer>
#include <QGraphicsObject>
#include <QHash>

class ElementItem;
class Layer;
class LayerItem;
class Page;
class PageBackgroundItem;
class QUndoCommand;

namespace ztcm {
struct VideoFrame;
}

/// The root item of the edited page: its background, one layer item per layer, stacked with the current layer on top
/// and the others greyed. It owns the item factory that its layer items use, relays their signals and fans the
/// scene's calls out to them.
///
/// The scene makes one for each page that it shows; the page item owns its layer items.
class PageGraphicsItem : public QGraphicsObject
{
    Q_OBJECT

public:
    explicit PageGraphicsItem(QGraphicsItem* parent = nullptr);
    ~PageGraphicsItem() override;

    const Page* page() const { return m_page; }
    void setPage(Page* page);
    ElementItemFactoryManager& factoryManager() { return m_factoryManager; }
    PageBackgroundItem* backgroundItem() const { return m_background; }

    /// Whether the layers of a page set afterwards build their items in slices, through buildMore().
    void setBuildsInSlices(bool inSlices) { m_buildsInSlices = inSlices; }
    /// Builds items of the layers' elements, bottom layer first, until the deadline has passed; true once all are.
    bool buildMore(const QDeadlineTimer& deadline);
    /// False from the first takeDownMore() on.
    bool isBuilt() const;
    /// Deletes the layers' element items, top layer first, until the deadline has passed, as leaving the page would;
    /// true once none is left. The page is then left with setPage(nullptr); nothing is built again meanwhile.
    bool takeDownMore(const QDeadlineTimer& deadline);
    bool isTakingDown() const { return m_takingDown; }

    LayerItem* addLayer(Layer* layer);
    LayerItem* currentLayerItem() const;
    LayerItem* layerItem(const Layer* layer) const { return m_layerItems.value(const_cast<Layer*>(layer)); }
    QList<LayerItem*> layerItems() const { return m_layerItems.values(); }

    /// Only element items made afterwards follow it.
    void setReadOnly(bool readOnly);
    /// Whether a hit found a layer only, no element.
    bool isHitBackground(const QGraphicsItem* item) const;
    void setSceneScale(double scale);
    void setPrimaryVideoFrame(const ztcm::VideoFrame& frame);
    void stopActivities();
    void beginToSave();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void widgetElementLoadFinished();
    void undoCommandYielded(QUndoCommand* command);
    void elementItemAdded(ElementItem* item);
    void elementItemChanged(ElementItem* item, int change = -1);
    void elementItemRemoved(ElementItem* item);
    void stateElementItemAdded(ElementItem* item);
    void stateElementItemRemove(ElementItem* item);
    void stateEditBegin(State* state);
    void stateEditEnd(State* state);

private:
    void onBackgroundChanged();
    void onLayersAboutToBeRemoved(const QList<Id>& ids);
    void onCurrentLayerChanged(Layer* current, Layer* previous);
    void onElementsHighlighted(const QList<Id>& ids);
    void onPasteText(int elementId, TextPasteOption option);
    void onEffectLabelVisibleChanged(bool visible);
    void onElementItemAdded(ElementItem* item);
    void onElementItemRemoved(ElementItem* item);
    /// Lets every oral control refresh what it reads of its text.
    void delayUpdateOralElements();
    void removeLayerItem(LayerItem* item);
    QSizeF coursewareSize() const;

    ElementItemFactoryManager m_factoryManager;
    bool m_readOnly = false;
    bool m_buildsInSlices = false;
    bool m_takingDown = false;
    double m_sceneScale = 1.0;
    PageBackgroundItem* m_background = nullptr; // a child
    Page* m_page = nullptr;
    QHash<Layer*, LayerItem*> m_layerItems; // children
};
