/*
 * Fills and outlines a closed shape with a brush and a pen kept from the element's style. At paint
 * time the element's type name chooses between a figure computed from the rectangle and the path
 * last given to setOutline; a type in neither list draws nothing. Style changes pass through
 * updateFromElement, which also renews the margin that boundingRect adds.
 */
#include "editor/items/content/element_shape_content_item.h"

#include "base/shape_outlines.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"
#include "editor/items/content/content_style.h"
#include "editor/items/content/paint_visibility.h"
#include "model/elements/element_shape.h"

#include <QPainter>

namespace {

bool isFromRect(const QString& type)
{
    return type == "rect" || type == "roundRect" || type == "rectHint" || type == "circle" || type == "triangle";
}

bool isFromPath(const QString& type)
{
    return type == "star" || type == "arrow" || type == "bidirectionalArrow" || type == "roundRectHint"
           || type == "circleHint";
}

} // namespace

ElementShapeContentItem::ElementShapeContentItem(ElementItem* owner)
    : ContentItem(owner)
{}

const ztc::ElementShape& ElementShapeContentItem::shapeModel() const
{
    return static_cast<const ztc::ElementShape&>(*element()->model());
}

void ElementShapeContentItem::updateFromElement()
{
    prepareGeometryChange();
    const ztc::ElementShape& model = shapeModel();
    content_style::applyOutline(m_pen, model.GetLineType(), model.GetThickness(), model.GetLineColor());
    const bool outlined =
        model.GetLineType() != ztc::LineType::None && content_style::namedColor(model.GetLineColor()).alpha() != 0;
    // The margin is the full thickness on each side: 4 for a visible line of 4. It is 0 when the
    // line type is None, the colour is fully transparent or the thickness is negative.
    m_outlineMargin = outlined ? qMax(0, model.GetThickness()) : 0;
    m_brush = QBrush(content_style::namedColor(model.GetFillColor()));
    update();
}

bool ElementShapeContentItem::onElementChanged(int change, ztc::Property*, const QVariant&)
{
    using namespace element_change;
    if (change != LineType && change != Thickness && change != FillColor && change != LineColor)
        return false;
    updateFromElement();
    return true;
}

void ElementShapeContentItem::setOutline(const QPainterPath& outline)
{
    m_outline = outline;
    update();
}

int ElementShapeContentItem::roundRadius() const
{
    const QRectF r = rect();
    const double limit = qMin(r.width() / 2, r.height() / 2);
    const int radius = shapeModel().GetRoundRadius();
    // In a rectangle of 100 by 25 the limit is 12.5, so a stored radius of 20 is cut to 12 and one
    // of 10 stays.
    return radius > limit ? int(limit) : radius;
}

QRectF ElementShapeContentItem::boundingRect() const
{
    const double m = m_outlineMargin;
    return rect().adjusted(-m, -m, m, m);
}

bool ElementShapeContentItem::usesPen() const
{
    return m_pen.style() != Qt::NoPen && m_pen.widthF() > 0;
}

QRectF ElementShapeContentItem::strokedRect() const
{
    QRectF r = rect();
    if (usesPen()) {
        const double w = m_pen.widthF();
        r.adjust(w / 2, w / 2, -w / 2, -w / 2);
    }
    // A rectangle smaller than the pen turns inside out when inset: with a pen of 10, a side from
    // 0 to 4 becomes 5 to -1. Normalizing makes it -1 to 5, a valid rectangle again.
    return r.normalized();
}

void ElementShapeContentItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!contentNeedsPaint(*this, m_grab))
        return;
    const QString type = element()->type();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(m_brush);
    // A pen of width 0 would still draw a one-pixel line in Qt, so it is replaced by no pen at
    // all.
    painter->setPen(usesPen() ? m_pen : QPen(Qt::NoPen));
    if (isFromRect(type))
        paintFromRect(painter, type);
    else if (isFromPath(type))
        painter->drawPath(m_outline);
    painter->restore();
}

void ElementShapeContentItem::paintFromRect(QPainter* painter, const QString& type) const
{
    const QRectF r = strokedRect();
    if (type == "circle") {
        painter->drawEllipse(r);
    } else if (type == "triangle") {
        // A vertical flip turns the apex down; a horizontal one leaves the triangle as it is.
        painter->drawConvexPolygon(ztcb::shape_outlines::triangle(r, element()->isVerticalFlip()));
    } else {
        // The rect, roundRect and rectHint types all end here; a radius of 0 gives square corners.
        const int radius = roundRadius();
        painter->drawRoundedRect(r, radius, radius, Qt::AbsoluteSize);
    }
}
