#pragma once

#include "editor/items/element/element_item.h"
#include "media/video_frame.h"

class FrameProxyWidget;

namespace ztcp {
class VideoWidget;
}

/// Shows the frames of the story's primary video, which the layer item hands down while the timeline plays it.
class ElementVideoSurfaceItem : public ElementItem
{
    Q_OBJECT

public:
    static const QString kType;
    ElementVideoSurfaceItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);

    void setVideoFrame(const ztcm::VideoFrame& frame) override;
    ztcp::VideoWidget* videoWidget() const { return m_widget; }

protected:
    void onGeometryChanged(const QRectF& now, const QRectF& before) override;

private:
    FrameProxyWidget* m_proxy;
    ztcp::VideoWidget* m_widget;
    ztcm::VideoFrame m_frame;
};
