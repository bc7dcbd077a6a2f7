#pragma once

#include "editor/items/content/content_item.h"

#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QVariant>

namespace ztc {
class ElementLineBase;
class Property;
} // namespace ztc

/// Paints a line, an arrow, a line with end dots, a bracket, the open line segment or an arc, from the owner's points
/// or curve. Its owner is an ElementPaintItem. Arrow heads and dots take the pen's colour. It is repainted from the
/// element on every paint.
class ElementLineBaseContentItem : public ContentItem
{
public:
    explicit ElementLineBaseContentItem(ElementItem* owner);

    void updateFromElement();
    /// True when the change concerned the line's style.
    bool onElementChanged(int change, ztc::Property* property, const QVariant& value);
    void setGrab(bool grab) { m_grab = grab; }
    bool isGrab() const { return m_grab; }
    const QPen& pen() const { return m_pen; }
    QPen& penRef() { return m_pen; }
    /// The owner's points, in its coordinates.
    QPolygonF polygon() const;
    /// The arcs' curve, which their items build through their three points.
    void setCurve(const QPainterPath& curve);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    const ztc::ElementLineBase& line() const;
    bool isPenUsable() const;

    QPen m_pen{QBrush(Qt::black), 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin};
    bool m_grab = false;
    QPainterPath m_curve;
};
