/*
 * Looks up the rendered picture's file when the item is made and again when the resource is ready,
 * and paints it stretched over the item's rectangle.
 */
#include "player/scene/items/table_element_item.h"

#include "model/elements/element_table.h"
#include "player/core/runtime/element.h"

#include <QPainter>

namespace ztcp {

TableElementItem::TableElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementItem(layerItem, element, parent)
{
    findPicture();
}

void TableElementItem::onResourceReady()
{
    findPicture();
    ElementItem::onResourceReady();
}

void TableElementItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(rect().toRect(), m_picture.pixmap());
}

void TableElementItem::findPicture()
{
    // Setting the path also throws away the loaded pixmap, so the next paint reads the file anew.
    const std::string& id = element()->value()->As<ztc::ElementTable>()->GetResId();
    m_picture.setPath(element()->resourceAbsoluteFilePath(QString::fromStdString(id)));
    update();
}

} // namespace ztcp
