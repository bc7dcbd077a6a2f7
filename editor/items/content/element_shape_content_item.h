#pragma once

#include "editor/items/content/content_item.h"

#include <QBrush>
#include <QPainterPath>
#include <QPen>
#include <QVariant>

namespace ztc {
class ElementShape;
class Property;
} // namespace ztc

/// Paints a closed shape: from the owner's rectangle for rectangles, rounded rectangles, ellipses and triangles, from
/// the owner's outline path for arrows, stars and callouts. It is repainted from the element on every paint.
class ElementShapeContentItem : public ContentItem
{
public:
    explicit ElementShapeContentItem(ElementItem* owner);

    void updateFromElement();
    /// True when the change concerned the shape's style.
    bool onElementChanged(int change, ztc::Property* property, const QVariant& value);
    void setGrab(bool grab) { m_grab = grab; }
    bool isGrab() const { return m_grab; }
    /// The element's corner radius, limited to half the smaller side of the rectangle.
    int roundRadius() const;
    const QBrush& brush() const { return m_brush; }
    const QPen& pen() const { return m_pen; }
    /// The outline of arrows, stars and callouts, which their items build from their control points.
    void setOutline(const QPainterPath& outline);
    const QPainterPath& outline() const { return m_outline; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    const ztc::ElementShape& shapeModel() const;
    bool usesPen() const;
    /// The rectangle inset by half the pen, so that the stroke stays inside the element's frame.
    QRectF strokedRect() const;
    void paintFromRect(QPainter* painter, const QString& type) const;

    QBrush m_brush{Qt::transparent};
    QPen m_pen{QBrush(Qt::black), 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin};
    bool m_grab = false;
    QPainterPath m_outline;
    /// How far a visible outline reaches beyond the rectangle, kept with the pen: Qt asks for the bounding rectangle
    /// several times for each change of geometry.
    int m_outlineMargin = 0;
};
