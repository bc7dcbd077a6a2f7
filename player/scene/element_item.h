#pragma once

#include "player/core/runtime/element_change.h"
#include "player/scene/event.h"
#include "player/scene/graphics_item_type.h"

#include <QGraphicsItem>

#include <memory>

namespace ztcp {

class ContentItem;
class Element;
class ElementStateMachine;
class LayerItem;
class PageGraphicsScene;

/// Shows one element: either its original content, which the kinds provide, or that of its current state. It turns
/// the pointer's doings into events, and writes its own position, visibility, opacity and rotation back to the element.
///
/// The handlers of an event may take the item off the page. It is then retired, and deleted from the event loop.
class ElementItem : public QGraphicsItem
{
public:
    enum { Type = graphics_item_type::kElement };

    /// Effects leave a hidden item at this opacity rather than at 0.
    static constexpr double kHiddenOpacity = 0.01;

    /// The owner calls updateFromElement() next.
    ElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);
    ~ElementItem() override;

    LayerItem* layerItem() const { return m_layerItem; }
    Element* element() const { return m_element; }
    QString elementType() const;
    PageGraphicsScene* pageScene() const;

    int type() const override { return Type; }
    /// That of the content which shows.
    QRectF boundingRect() const override { return m_contentRect; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // These go to the content which shows.

    virtual bool isPlaying() const;
    virtual void play();
    virtual void pause();
    virtual void stop();
    /// Also repaints the item.
    virtual void onResourceReady();
    virtual void onElementChanged(ElementChange change);
    virtual void updateCursor();
    virtual void gotoEnd() {}

    void updateFromElement();
    /// Shows the content of the element's current state.
    void buildCurrentContent();

    // Geometry

    /// (0, 0, width, height).
    QRectF rect() const { return m_rect; }
    QRectF parentRect() const { return mapRectToParent(m_rect); }
    QRectF sceneRect() const { return mapRectToScene(m_rect); }
    void setSceneRect(const QRectF& rect);
    /// The box around four points.
    static QRectF boundingRect(const QPointF* corners);

    // Back to the designed values

    void setOriginPos();
    void setOriginScale();
    void setOriginRotation();
    void setOrginOpacity();
    /// Position, rotation and content.
    void setOriginState();

    // Events. A retired item raises none.

    /// Requests the state that the event names, and hands the event to the scene.
    void triggerEvent(const Event& event);
    /// Hands an event of this element to the scene, and leaves the state alone.
    void raiseEvent(EventType type);

    /// The nearest ancestor whose element is interactive, or null.
    ElementItem* interactiveAncestorItem() const;
    /// Whether it lies in no group, state or panel.
    bool isTopElement() const;
    /// Whether the layer's exercise counts `source` as a right answer on this target.
    bool isSourceAcceptable(const ElementItem& source) const;

    /// Cuts the item off from its element and stops it; see PageGraphicsScene::retire().
    void retire();
    bool isRetired() const { return m_retired; }

protected:
    virtual ContentItem* originalContentItem() const { return nullptr; }
    virtual ContentItem* createOriginalContentItem() { return nullptr; }
    /// A kind hands its content to dropContent() here.
    virtual void destoryOriginalContentItem() {}
    /// The last step of updateFromElement() before the cursor is set.
    virtual void onUpdateFromElement() {}

    /// Expires with the item, which an event that closes the courseware deletes at once.
    std::weak_ptr<void> lifetime() const { return m_lifetime; }

    /// Hides a child item, if any, and deletes it once Qt can no longer be delivering an event to it.
    void dropContent(QGraphicsItem* content);

    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    struct Press
    {
        bool active = false;
        bool dragged = false;
        QPointF scenePos;
        QPointF lastScenePos;
        QPointF itemPos;
    };

    ContentItem* currentContent() const;
    void setContentRect(const QRectF& rect);
    bool answersPointer() const;
    void acceptIfTopmost(QEvent* event) const;
    /// Answers whether the item is still on the page afterwards.
    bool trigger(EventType type, int number = 0, const QVariant& value = {});
    void click();
    void dragTo(const QPointF& scenePos);
    ElementItem* dropTargetAt(const QPointF& scenePos) const;
    void refreshViewCursor() const;

    LayerItem* const m_layerItem;
    Element* const m_element;
    std::unique_ptr<ElementStateMachine> m_stateMachine;
    ContentItem* m_stateContent = nullptr;
    QRectF m_rect;
    QRectF m_contentRect;
    Press m_press;
    double m_undimmedOpacity = 1.0;
    bool m_retired = false;
    /// Tells a running handler that the courseware was closed under it, which deletes the items at once.
    const std::shared_ptr<void> m_lifetime = std::make_shared<char>();
};

} // namespace ztcp
