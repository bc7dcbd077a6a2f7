#include "player/scene/items/content/shape_content_item.h"

#include "model/elements/element_line_base.h"
#include "model/elements/element_shape.h"
#include "player/core/runtime/element.h"

#include <QPainter>

namespace ztcp {

namespace {

int thicknessOf(const ztc::Element* value)
{
    if (const auto* line = dynamic_cast<const ztc::ElementLineBase*>(value))
        return qMax(0, line->GetThickness());
    if (const auto* shape = dynamic_cast<const ztc::ElementShape*>(value))
        return qMax(0, shape->GetThickness());
    return 1;
}

} // namespace

ShapeContentItem::ShapeContentItem(ElementItem* owner)
    : ContentItem(owner)
    , m_thickness(thicknessOf(element()->value()))
{}

void ShapeContentItem::updateFromElement()
{
    prepareGeometryChange();
    if (const auto* drawn = dynamic_cast<const ztc::ElementPaintBase*>(element()->value()))
        m_picture.setPath(element()->resourceAbsoluteFilePath(QString::fromStdString(drawn->GetResId())));
    m_pictureSize = m_picture.pixmap().size();
}

QRectF ShapeContentItem::boundingRect() const
{
    return outlineRect().united(centred(m_pictureSize));
}

QPainterPath ShapeContentItem::shape() const
{
    QPainterPath path;
    path.addRect(outlineRect());
    return path;
}

void ShapeContentItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QPixmap& picture = m_picture.pixmap();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(centred(picture.size()).topLeft(), picture);
}

QRectF ShapeContentItem::outlineRect() const
{
    return rect().adjusted(-m_thickness, -m_thickness, m_thickness, m_thickness);
}

QRectF ShapeContentItem::centred(const QSizeF& size) const
{
    QRectF box(QPointF(), size);
    box.moveCenter(rect().center());
    return box;
}

} // namespace ztcp
