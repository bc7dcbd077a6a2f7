/*
 * Makes the content on first demand and hands out the same one until it is dropped; the pointer is
 * cleared then, so the next demand makes a new one.
 */
#include "player/scene/items/shape_element_item.h"

#include "player/scene/items/content/shape_content_item.h"

#include <utility>

namespace ztcp {

ContentItem* ShapeElementItem::originalContentItem() const
{
    return m_content;
}

ContentItem* ShapeElementItem::createOriginalContentItem()
{
    if (!m_content)
        m_content = new ShapeContentItem(this);
    return m_content;
}

void ShapeElementItem::destoryOriginalContentItem()
{
    dropContent(std::exchange(m_content, nullptr));
}

} // namespace ztcp
