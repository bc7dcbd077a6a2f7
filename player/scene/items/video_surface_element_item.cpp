/*
 * Embeds a video widget in the scene through a proxy that follows the element's rectangle, and
 * gives it the frames that arrive while the item can be seen.
 */
#include "player/scene/items/video_surface_element_item.h"

#include "player/scene/graphics_proxy_widget.h"
#include "player/scene/items/repaint_throttle.h"
#include "player/view/media/video_widget.h"

namespace ztcp {

constexpr double kFaintestVisibleOpacity = 0.05;

VideoSurfaceElementItem::VideoSurfaceElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementItem(layerItem, element, parent)
    , m_widget(new VideoWidget)
    , m_proxy(new GraphicsProxyWidget(this))
{
    // With this off, repaints come from framePainted by way of the throttle below.
    m_widget->updateOnFrame = false;
    m_proxy->embed(m_widget);
    QObject::connect(m_widget, &VideoWidget::framePainted, new RepaintThrottle(m_proxy),
                     &RepaintThrottle::requestRepaint);
}

void VideoSurfaceElementItem::setVideoFrame(const ztcm::VideoFrame& frame)
{
    // opacity() is the item's own value, without that of its parents, whereas isVisible() is also
    // false under a hidden parent.
    if (isVisible() && opacity() > kFaintestVisibleOpacity)
        m_widget->setVideoFrame(frame);
}

void VideoSurfaceElementItem::onUpdateFromElement()
{
    m_proxy->setGeometry(rect());
}

} // namespace ztcp
