/*
 * Puts a VideoPlayerWidget into a clip item. The base class gets the widget along with the clip's
 * resource, duration, flip setting and start event; this class adds the cover, the control bar and
 * the paced repaints.
 */
#include "player/scene/items/video_element_item.h"

#include "model/elements/element_video.h"
#include "player/core/playback/courseware_player.h"
#include "player/core/runtime/element.h"
#include "player/scene/graphics_proxy_widget.h"
#include "player/scene/items/repaint_throttle.h"
#include "player/scene/page_graphics_scene.h"
#include "player/view/media/video_player_widget.h"

namespace ztcp {

namespace {

const ztc::ElementVideo& video(const Element* element)
{
    return *element->value()->As<ztc::ElementVideo>();
}

} // namespace

VideoElementItem::VideoElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ClipElementItem(
        layerItem, element, parent, new VideoPlayerWidget(false),
        {video(element).GetResId(), video(element).GetDuration(), video(element).IsAutoFlip(), EventType::VideoBegan})
{
    // The throttle is a child of the proxy and is deleted with it. It turns painted frames into
    // updates of the proxy.
    connect(videoWidget(), &VideoPlayerWidget::framePainted, new RepaintThrottle(proxy()),
            &RepaintThrottle::requestRepaint);
}

void VideoElementItem::onResourceReady()
{
    // After the base class has reacted, the cover's path is looked up again, now that the resource
    // is there.
    ClipElementItem::onResourceReady();
    showCover();
}

void VideoElementItem::pauseStory()
{
    pageScene()->coursewarePlayer()->pause(PauseReasonNone);
}

void VideoElementItem::onUpdateFromElement()
{
    ClipElementItem::onUpdateFromElement();
    showCover();
    videoWidget()->setControlBarVisible(video(element()).IsControlBarVisible());
}

VideoPlayerWidget* VideoElementItem::videoWidget() const
{
    // The cast relies on the constructor, which gives the base class a VideoPlayerWidget.
    return static_cast<VideoPlayerWidget*>(widget());
}

void VideoElementItem::showCover()
{
    videoWidget()->setCover(
        element()->resourceAbsoluteFilePath(QString::fromStdString(video(element()).GetSnapshot())));
}

} // namespace ztcp
