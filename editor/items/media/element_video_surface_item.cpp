/*
 * Shows video frames passed in from outside: setVideoFrame() keeps the frame and gives it to the
 * widget, whose framePainted signal repaints the proxy, which reads the kept frame back through a
 * callback.
 */
#include "editor/items/media/element_video_surface_item.h"

#include "editor/items/media/frame_proxy_widget.h"
#include "player/view/media/video_widget.h"

const QString ElementVideoSurfaceItem::kType = QStringLiteral("videoSurface");

ElementVideoSurfaceItem::ElementVideoSurfaceItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementItem(layerItem, element, parent)
    , m_proxy(new FrameProxyWidget([this] { return m_frame; }, this))
    , m_widget(new ztcp::VideoWidget)
{
    m_widget->updateOnFrame = false;
    m_widget->setMinimumSize(0, 0);
    m_proxy->setMinimumSize(0, 0);
    m_proxy->setContentsMargins(0, 0, 0, 0);
    m_proxy->setWidget(m_widget);
    QObject::connect(m_widget, &ztcp::VideoWidget::framePainted, m_proxy, [proxy = m_proxy] { proxy->update(); });
}

void ElementVideoSurfaceItem::setVideoFrame(const ztcm::VideoFrame& frame)
{
    // Kept before the widget gets it, so that a repaint of the proxy that follows finds the new
    // frame and not the previous one.
    m_frame = frame;
    m_widget->setVideoFrame(frame);
}

void ElementVideoSurfaceItem::onGeometryChanged(const QRectF&, const QRectF&)
{
    m_proxy->setGeometry(rect());
}
