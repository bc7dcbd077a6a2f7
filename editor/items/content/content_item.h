#pragma once

#include "editor/document/resources/resource.h"

#include <QGraphicsItem>

class Element;
class ElementItem;

/// What an element item draws its content with: a plain graphics child that paints the element's picture, shape or
/// line inside the owner's rectangle, in the owner's coordinates. The owner creates it, owns it as a graphics child and
/// forwards element changes to it.
class ContentItem : public QGraphicsItem
{
public:
    explicit ContentItem(ElementItem* owner);

    ElementItem* elementItem() const { return m_owner; }
    const Element* element() const;
    /// The same, writable, for the content's own writes, which its owner's edit steps record (the letters typed, a
    /// picture's clip).
    Element* elementToEdit();
    /// The owner's rectangle.
    QRectF rect() const;
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    /// Stores the picture as a new resource of the courseware; null when it could not be written.
    Resource savePixmap(const QPixmap& pixmap, int quality) const;
    /// The element's edit mode: 0 normal, 1 transforming, 2 editing.
    int currentMode() const;

private:
    ElementItem* m_owner;
};
