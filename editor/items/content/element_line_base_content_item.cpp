/*
 * Strokes a line, arrow, bracket or arc with a pen kept from the element's line type, thickness
 * and colour. A style change enters through onElementChanged, which has updateFromElement rebuild
 * that pen. The points and the rectangle are read afresh at each paint, while the curve stays as
 * setCurve last left it.
 */
#include "editor/items/content/element_line_base_content_item.h"

#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"
#include "editor/items/content/content_style.h"
#include "editor/items/content/line_drawing.h"
#include "editor/items/content/paint_visibility.h"
#include "editor/items/shapes/element_paint_item.h"
#include "model/elements/element_line_base.h"

#include <QPainter>

ElementLineBaseContentItem::ElementLineBaseContentItem(ElementItem* owner)
    : ContentItem(owner)
{}

const ztc::ElementLineBase& ElementLineBaseContentItem::line() const
{
    return static_cast<const ztc::ElementLineBase&>(*element()->model());
}

void ElementLineBaseContentItem::updateFromElement()
{
    // The bounding rectangle depends on the pen, so the scene must hear of the change before the
    // pen takes its new width.
    prepareGeometryChange();
    const ztc::ElementLineBase& model = line();
    content_style::applyOutline(m_pen, model.GetLineType(), model.GetThickness(), model.GetLineColor());
    update();
}

bool ElementLineBaseContentItem::onElementChanged(int change, ztc::Property*, const QVariant&)
{
    using namespace element_change;
    if (change != LineType && change != Thickness && change != LineColor)
        return false;
    updateFromElement();
    return true;
}

QPolygonF ElementLineBaseContentItem::polygon() const
{
    return static_cast<const ElementPaintItem*>(elementItem())->polygon();
}

void ElementLineBaseContentItem::setCurve(const QPainterPath& curve)
{
    m_curve = curve;
    update();
}

QRectF ElementLineBaseContentItem::boundingRect() const
{
    const QRectF r = rect();
    if (m_pen.style() == Qt::NoPen || m_pen.color().alpha() == 0)
        return r;
    // The whole pen width is added on each side: with a pen of 4, a rectangle of 100 by 20 gives
    // bounds of 108 by 28.
    const double w = m_pen.widthF();
    return r.adjusted(-w, -w, w, w);
}

bool ElementLineBaseContentItem::isPenUsable() const
{
    // Qt draws a pen of width 0 as a one-pixel line, so a thickness of 0 has to be ruled out here.
    return m_pen.style() != Qt::NoPen && m_pen.widthF() > 0 && m_pen.color().alpha() != 0;
}

void ElementLineBaseContentItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!contentNeedsPaint(*this, m_grab) || !isPenUsable())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    line_drawing::paint(*painter, {element()->type(), polygon(), rect(), m_curve}, m_pen);
}
