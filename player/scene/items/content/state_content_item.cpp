#include "player/scene/items/content/state_content_item.h"

#include "player/core/runtime/element.h"
#include "player/scene/element_item.h"
#include "player/scene/items/inner_items.h"

#include <QPolygonF>

namespace ztcp {

StateContentItem::StateContentItem(ElementState* state, ElementItem* owner)
    : ContentItem(owner)
    , m_name(state->name)
{
    setFlag(ItemHasNoContents);

    QPolygonF corners{{QPointF(0, 0)}};
    for (Element* part : state->elements) {
        if (ElementItem* item = addStateItem(*owner->layerItem(), part, this)) {
            m_items.append(item);
            corners << item->parentRect().topLeft() << item->parentRect().bottomRight();
        }
    }
    prepareGeometryChange();
    m_bounds = corners.boundingRect();
}

void StateContentItem::onResourceReady()
{
    for (ElementItem* item : qAsConst(m_items))
        item->onResourceReady();
}

void StateContentItem::updateCursor()
{
    ContentItem::updateCursor();
    for (ElementItem* item : qAsConst(m_items))
        item->updateCursor();
}

} // namespace ztcp
