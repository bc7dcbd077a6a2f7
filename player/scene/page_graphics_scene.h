#pragma once

#include "player/scene/event.h"
#include "player/scene/part_text_effects.h"

#include <QGraphicsScene>
#include <QPointer>
#include <QVector>

namespace ztcm {
struct VideoFrame;
}

namespace ztcp {

class BorderGraphicsItem;
class CoursewarePlayer;
class ElementItem;
class ElementItemFactoryManager;
class Layer;
class Page;
class PageGraphicsItem;
class Player;
class Transport;

/// The scene of the page that shows. Its items reach the player through it, and all their events leave through it.
/// What it shares with PageGraphicsItem is described there, and does nothing without a page.
class PageGraphicsScene : public QGraphicsScene
{
    Q_OBJECT

public:
    PageGraphicsScene(ElementItemFactoryManager* factory, Player* player, CoursewarePlayer* coursewarePlayer,
                      Transport* transport, QObject* parent);
    ~PageGraphicsScene() override;

    ElementItemFactoryManager* elementItemFactoryManager() const { return m_factory; }
    Player* player() const { return m_player; }
    CoursewarePlayer* coursewarePlayer() const { return m_coursewarePlayer; }
    Transport* transport() const { return m_transport; }

    Page* page() const { return m_page; }
    PageGraphicsItem* pageItem() const { return m_pageItem; }
    /// Retires everything that is in the scene, and builds the items of the page, if any.
    void setPage(Page* page);
    void updateWholeScene() { update(); }

    /// Takes an item and all below it off the page: they are cut off from the model, stopped and hidden at once. One
    /// of their handlers may be running, so they are deleted from the event loop, or before the courseware goes.
    static void retire(QGraphicsItem* item);

    void refresh();
    /// Neither repaints by itself: an item that changes calls `update()`.
    void tick(qint64 ms);
    void seek(qint64 ms);
    void pause();
    void stop();
    void setOriginState();
    void saveRecords();
    void restoreRecords();
    void clearAssignment();
    void restoreAssignment();
    void setPrimaryVideoFrame(const ztcm::VideoFrame& frame);
    /// Of text.
    void clearSelection();

    ElementItem* elementItem(Element* element) const;
    ElementItem* elementItem(int pageId, int elementId, bool deep) const;
    void setElementItemsVisible(const QList<Element*>& elements, bool visible);
    void hidePartTexts(const PartTextEffects& effects);
    void showPartTexts(const PartTextEffects& effects);
    void setPartTextFills(const PartTextEffects& effects, bool on);
    void setLayerVisible(int layerId, bool visible, bool exclusive);
    void setAllLayersVisible(bool visible);
    QRectF contentBoundingRect() const;
    double maxElementItemZValue(Layer* layer) const;
    /// For an element of the page or of one of its panels.
    void notifyElementResourceReady(int elementId);

    /// Marks the target of a drag; null marks none.
    void showBorderItem(ElementItem* item);
    void hideBorderItem();

    static QGraphicsItem* ancestorItem(QGraphicsItem* item, int type);
    static ElementItem* ancestorElementItem(QGraphicsItem* item);

signals:
    void eventTriggered(const ztcp::Event& e);
    void choiceItemClicked(bool answer);
    void nextPageRequested();
    void prevPageRequested();
    void replayRequested();
    void selectionChanged(const QString& text, const QRectF& start, const QRectF& end, const QRectF& line_rect);
    void downloadResourceRequested(ztcp::Page* page, int element_id, const QString& res_id);
    void viewImageRequested(const QString& url);
    void reportRequested(int event_type, const QString& event_id, const QString& event_json);
    /// The item has left the page, as on a panel switch. Whoever points at it lets go now.
    void elementItemRetired(ztcp::ElementItem* item);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void retireTree(QGraphicsItem* item);
    void deleteAllItems();

    ElementItemFactoryManager* const m_factory;
    Player* const m_player;
    CoursewarePlayer* const m_coursewarePlayer;
    Transport* const m_transport;
    Page* m_page = nullptr;
    PageGraphicsItem* m_pageItem = nullptr;
    BorderGraphicsItem* m_borderItem = nullptr;
    /// The hidden parents of what was retired.
    QVector<QPointer<QGraphicsObject>> m_retired;
    QMetaObject::Connection m_coursewareReset;
};

} // namespace ztcp
