/*
 * Joins a shape's model element to the content item that paints it, and renders the shape to a
 * picture before a save. Brush, pen, corner radius, outline and bounds are all read from the
 * content item, so the shape holds no copies that could differ. Model changes are offered to the
 * content item first and reach the base class only if it declines them.
 */
#include "editor/items/shapes/element_shape_item.h"

#include "editor/document/elements/element.h"
#include "editor/items/content/element_shape_content_item.h"
#include "editor/items/element/derived_kinds.h"
#include "model/elements/element_shape.h"

#include <QPainter>

const QString ElementRectItem::kType = QStringLiteral("rect");
const QString ElementRoundRectItem::kType = QStringLiteral("roundRect");
const QString ElementCircleItem::kType = QStringLiteral("circle");
const QString ElementTriangleItem::kType = QStringLiteral("triangle");

ElementShapeItem::ElementShapeItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementPaintItem(layerItem, element, parent)
    , m_content(new ElementShapeContentItem(this))
{
    m_content->setFlag(QGraphicsItem::ItemIgnoresParentOpacity, false);
}

QGraphicsItem* ElementShapeItem::originalContentItem() const
{
    return m_content;
}

QBrush ElementShapeItem::brush() const
{
    return m_content->brush();
}

QPen ElementShapeItem::pen() const
{
    return m_content->pen();
}

const QPainterPath& ElementShapeItem::path() const
{
    return m_content->outline();
}

void ElementShapeItem::setPath(const QPainterPath& path)
{
    m_content->setOutline(path);
}

int ElementShapeItem::roundRadius() const
{
    return m_content->roundRadius();
}

void ElementShapeItem::updateFromElement()
{
    ElementPaintItem::updateFromElement();
    m_content->updateFromElement();
}

void ElementShapeItem::onElementChanged(int kind, ztc::Property* property, const QVariant& value)
{
    if (!m_content->onElementChanged(kind, property, value))
        ElementPaintItem::onElementChanged(kind, property, value);
}

void ElementShapeItem::beginToSave()
{
    storeRenderedPicture();
}

QPixmap ElementShapeItem::grab()
{
    // A negative thickness counts as none.
    const int t = qMax(0, static_cast<const ztc::ElementShape&>(*element()->model()).GetThickness());
    QPixmap pixmap(derived_kinds::shapePictureSize(*element()));
    // A new QPixmap starts with undefined pixels, which would show around the shape.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Leaves room for the outline: with a thickness of 4 and a rectangle at (10, 20), the shift is
    // (-6, -16) and the rectangle's corner lands at (4, 4).
    painter.translate(t - rect().x(), t - rect().y());
    // Grab mode has to end with this one call, or later painting on screen would run in it as
    // well.
    m_content->setGrab(true);
    m_content->paint(&painter, nullptr, nullptr);
    m_content->setGrab(false);
    return pixmap;
}

QRectF ElementShapeItem::boundingRect() const
{
    return m_content->boundingRect();
}

// Empty because the content item does the painting; drawing here would paint the shape twice.
void ElementShapeItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}
