#pragma once

#include "media_engine/ztav/modules/module.h"
#include "media_engine/ztav/modules/video_render/render_frame_callback.h"
#include "media_engine/ztav/modules/video_render/video_render_target.h"

#include <cstdint>
#include <memory>

namespace ztav {

/// Shows any number of video streams, each frame at its render time. For any thread, but not for the streams'
/// callbacks.
class VideoRender : public Module, public VideoRenderTarget
{
public:
    /// Never null. The external type, and the default one without a window, get the window-less back end; the window
    /// type, and the default one with a window, draw into the X11 window whose id `window` holds.
    static std::unique_ptr<VideoRender> CreateVideoRender(int32_t id, void* window, bool fullScreen,
                                                          VideoRenderType type = VideoRenderType::Default);
    static void DestroyVideoRender(std::unique_ptr<VideoRender> module) { module.reset(); }

    /// Answers the sink for the stream's frames, which lives until the stream is deleted; null on failure.
    virtual RenderFrameCallback* AddIncomingRenderStream(uint32_t streamId, uint32_t zOrder, float left, float top,
                                                         float right, float bottom) = 0;
    virtual int32_t DeleteIncomingRenderStream(uint32_t streamId) = 0;
    virtual uint32_t IncomingStreamCount() const = 0;
    virtual bool HasIncomingStream(uint32_t streamId) const = 0;
    /// Sends the stream's frames to a borrowed callback, on the stream's thread, in place of the back end.
    virtual int32_t AddExternalRenderCallback(uint32_t streamId, RenderFrameCallback* callback) = 0;
    /// Not supported.
    virtual int32_t AddRawFrameCallback(uint32_t streamId, RenderFrameCallback* callback) = 0;

    /// A stream refuses frames unless it is started.
    virtual int32_t StartRender(uint32_t streamId) = 0;
    virtual int32_t StopRender(uint32_t streamId) = 0;
    /// Drops the frames that wait in any stream.
    virtual int32_t ResetStreams() = 0;

    /// In frames per second.
    virtual uint32_t GetIncomingFrameRate(uint32_t streamId) = 0;
    virtual int32_t GetLastRenderedFrame(uint32_t streamId, I420VideoFrame& frame) const = 0;
    /// How long before their render time frames are handed over: 10 to 500 ms. Only for a stopped stream.
    virtual int32_t SetExpectedRenderDelay(uint32_t streamId, int32_t delayMs) = 0;
    /// Shown until the first frame comes.
    virtual int32_t SetStartImage(uint32_t streamId, const I420VideoFrame& frame) = 0;
    /// Shown while no frame has come for `timeoutMs`.
    virtual int32_t SetTimeoutImage(uint32_t streamId, const I420VideoFrame& frame, uint32_t timeoutMs) = 0;
    /// Mirroring about the x axis turns the picture upside down.
    virtual int32_t MirrorRenderStream(int32_t streamId, bool enable, bool mirrorXAxis, bool mirrorYAxis) = 0;

    virtual void* GetWindow() const = 0;
    /// Draws the streams into another window from now on.
    virtual int32_t ChangeWindow(void* window) = 0;
    /// Not supported.
    virtual int32_t EnableFullScreen(bool enable) = 0;
};

} // namespace ztav
