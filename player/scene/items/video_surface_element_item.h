#pragma once

#include "player/scene/element_item.h"

namespace ztcm {
struct VideoFrame;
}

namespace ztcp {

class GraphicsProxyWidget;
class VideoWidget;

/// Shows the story's primary video on the page.
class VideoSurfaceElementItem : public ElementItem
{
public:
    static inline const QString kType = QStringLiteral("videoSurface");

    VideoSurfaceElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);

    /// Dropped while the item cannot be seen.
    void setVideoFrame(const ztcm::VideoFrame& frame);

protected:
    void onUpdateFromElement() override;

private:
    VideoWidget* m_widget;
    GraphicsProxyWidget* m_proxy;
};

} // namespace ztcp
