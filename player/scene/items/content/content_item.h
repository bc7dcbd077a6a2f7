#pragma once

#include "player/core/runtime/element_change.h"
#include "player/scene/graphics_item_type.h"

#include <QGraphicsItem>

namespace ztcp {

class Element;
class ElementItem;

/// What an element item shows: a child that fills its owner's rectangle and leaves the pointer to it.
class ContentItem : public QGraphicsItem
{
public:
    enum { Type = graphics_item_type::kPart };

    explicit ContentItem(ElementItem* owner);

    ElementItem* owner() const { return m_owner; }
    Element* element() const;
    QRectF rect() const;

    /// The state that it shows; empty for an element's original content.
    virtual QString name() const { return {}; }
    virtual bool isPlaying() const { return false; }
    virtual void play() {}
    virtual void pause() {}
    virtual void stop() {}
    virtual void updateFromElement() {}
    virtual void onResourceReady() {}
    virtual void onElementChanged(ElementChange) {}
    virtual void updateCursor();

    int type() const override { return Type; }
    QRectF boundingRect() const override { return rect(); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    ElementItem* m_owner;
};

} // namespace ztcp
