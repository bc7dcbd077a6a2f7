#pragma once

#include "media/video_frame.h"
#include "player/scene/graphics_proxy_widget.h"

#include <functional>

class QPainter;

/// Embeds a widget that shows video through OpenGL. On the screen the widget paints itself; into a picture (a rendered
/// scene, a thumbnail, a grab of a view kept off the screen) OpenGL draws nothing here, or is not yet made, so the
/// proxy paints the current frame itself, fitted between black bars as the widget shows it.
class FrameProxyWidget : public ztcp::GraphicsProxyWidget
{
    Q_OBJECT

public:
    using FrameSource = std::function<ztcm::VideoFrame()>;

    FrameProxyWidget(FrameSource frame, QGraphicsItem* parent);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    /// The frame fitted into `target` between black bars; only the bars for a frame without pixels.
    static void paintFrame(QPainter& painter, const QRectF& target, const ztcm::VideoFrame& frame);

private:
    FrameSource m_frame;
};
