/*
 * Routes an open line's pen, bounds and painting to one content item, and renders the line into a
 * pixmap on request. Loading updates the base item first and the content second; a change goes to
 * the content first and reaches the base only if the content does not handle it. Subclasses differ
 * in their bounds, in how a new rectangle moves the points and in how a point edit is stored.
 */
#include "editor/items/lines/element_line_base_item.h"

#include "editor/document/elements/element.h"
#include "editor/items/content/element_line_base_content_item.h"
#include "model/elements/element_line_base.h"

#include <QPainter>

namespace {

// Room for arrow heads and end dots around the rectangle.
constexpr double kHeadRoom = 6;

} // namespace

const QString ElementLineItem::kType = QStringLiteral("line");
const QString ElementLineSegmentItem::kType = QStringLiteral("lineSegment");
const QString ElementOneArrowLineItem::kType = QStringLiteral("oneArrowLine");
const QString ElementTwoArrowLineItem::kType = QStringLiteral("twoArrowLine");
const QString ElementOneSegmentLineItem::kType = QStringLiteral("oneSegmentLine");
const QString ElementTwoSegmentLineItem::kType = QStringLiteral("twoSegmentLine");
const QString ElementBracketItem::kType = QStringLiteral("bracket");

ElementLineBaseItem::ElementLineBaseItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementPaintItem(layerItem, element, parent)
    , m_content(new ElementLineBaseContentItem(this))
{}

QPen ElementLineBaseItem::pen() const
{
    return m_content->pen();
}

// Writes go straight into the content item's pen; nothing here asks for a repaint.
QPen& ElementLineBaseItem::penRef()
{
    return m_content->penRef();
}

QGraphicsItem* ElementLineBaseItem::originalContentItem() const
{
    return m_content;
}

void ElementLineBaseItem::updateFromElement()
{
    ElementPaintItem::updateFromElement();
    m_content->updateFromElement();
}

void ElementLineBaseItem::onElementChanged(int kind, ztc::Property* property, const QVariant& value)
{
    if (!m_content->onElementChanged(kind, property, value))
        ElementPaintItem::onElementChanged(kind, property, value);
}

void ElementLineBaseItem::beginToSave()
{
    storeRenderedPicture();
}

QPixmap ElementLineBaseItem::grab()
{
    // A negative thickness counts as 0.
    const double t = qMax(0, static_cast<const ztc::ElementLineBase&>(*element()->model()).GetThickness());
    const double pw = m_content->pen().widthF();
    const double margin = pw + t;
    // Pen width 2 and thickness 3 give a margin of 5, so a 100 x 40 element yields 110 x 50
    // pixels. The lower limit of 1 keeps the pixmap valid for an element without size.
    QPixmap pixmap(qMax(1, int(2 * margin + element()->width())), qMax(1, int(2 * margin + element()->height())));
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(margin - rect().x(), margin - rect().y());
    // The flag must be cleared again after this one paint, since the same content item also paints
    // the canvas. It gets no option and no widget here.
    m_content->setGrab(true);
    m_content->paint(&painter, nullptr, nullptr);
    m_content->setGrab(false);
    return pixmap;
}

QRectF ElementLineBaseItem::boundingRect() const
{
    return m_content->boundingRect();
}

QVariant ElementLineBaseItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    const QVariant result = ElementPaintItem::itemChange(change, value);
    // Moves that come before the geometry is ready leave the element's rectangle alone.
    if (change == ItemPositionHasChanged && isGeometryReady())
        updateElementRect();
    return result;
}

// Takes the place of the content's bounds: a level line with a 100 x 0 rectangle gets 112 x 12.
QRectF ElementHeadedLineItem::boundingRect() const
{
    return rect().adjusted(-kHeadRoom, -kHeadRoom, kHeadRoom, kHeadRoom);
}

void ElementLineItem::onGeometryChanged(const QRectF& now, const QRectF& before)
{
    Q_UNUSED(before);
    if (polygon().size() < 2 || m_selfUpdating)
        return;
    const QPointF p0 = polygon().first();
    const QPointF pl = polygon().last();
    const double x = now.x(), y = now.y(), w = now.width(), h = now.height();
    QPointF start, end;
    // The old points only tell the direction, which the new rectangle keeps. A line from (0, 40)
    // to (100, 0) rises to the right, so in a 200 x 80 rectangle at the origin it runs from (0,
    // 80) to (200, 0).
    if (pl.x() >= p0.x() && pl.y() >= p0.y()) {
        start = {x, y};
        end = {x + w, y + h};
    } else if (pl.x() <= p0.x() && pl.y() >= p0.y()) {
        start = {x + w, y};
        end = {x, y + h};
    } else if (pl.x() >= p0.x()) {
        start = {x, y + h};
        end = {x + w, y};
    } else {
        start = {x + w, y + h};
        end = {x, y};
    }
    setPoint(0, start, false);
    setPoint(1, end, false);
}

ElementBracketItem::ElementBracketItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementLineBaseItem(layerItem, element, parent)
{
    penRef().setCapStyle(Qt::RoundCap);
}

void ElementBracketItem::onPointChanged(int index)
{
    // Stored points are relative to the rectangle's corner: (13.6, 8.2) with the corner at (10,
    // 10) becomes (3.6, -1.8) and is written as (4, -2).
    const QPointF p = polygon().at(index) - rect().topLeft();
    // To the nearest also left of and above the rectangle, where a stored point may lie.
    writeModelPoint(index, QPointF(qRound(p.x()), qRound(p.y())));
    notifyPointsChanged();
}
