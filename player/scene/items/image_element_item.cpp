/*
 * Keeps one picture content item, made on demand and dropped when the base class asks, and repeats
 * its requests as signals of its own.
 */
#include "player/scene/items/image_element_item.h"

#include "player/scene/items/content/image_content_item.h"

#include <utility>

namespace ztcp {

ImageElementItem::ImageElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementItem(layerItem, element, parent)
{}

QRectF ImageElementItem::imageRect() const
{
    return m_content ? m_content->mapRectToParent(m_content->imageRect()) : QRectF();
}

ContentItem* ImageElementItem::originalContentItem() const
{
    return m_content;
}

// Repeated calls return the existing item, so its signals are connected once.
ContentItem* ImageElementItem::createOriginalContentItem()
{
    if (!m_content) {
        m_content = new ImageContentItem(this);
        connect(m_content, &ImageContentItem::reloadResourceRequested, this,
                &ImageElementItem::reloadResourceRequested);
        connect(m_content, &ImageContentItem::viewImageRequested, this, &ImageElementItem::viewImageRequested);
    }
    return m_content;
}

void ImageElementItem::destoryOriginalContentItem()
{
    // The member is null before the drop starts, so imageRect() cannot reach the outgoing item.
    dropContent(std::exchange(m_content, nullptr));
}

} // namespace ztcp
