/*
 * Keeps the incoming streams of one render module in a map by stream id, next to a single back end
 * that does the drawing. Calls about one stream go by its id, calls about the window or the places
 * of pictures concern the back end, and the private helpers look up what an operation needs and
 * trace what is absent. The lock, the id, the window, the back end and the map are the state these
 * calls share.
 */
#pragma once

#include "media_engine/ztav/modules/video_render/incoming_video_stream.h"
#include "media_engine/ztav/modules/video_render/video_render.h"
#include "media_engine/ztav/modules/video_render/video_render_back_end.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"

#include <map>
#include <memory>

namespace ztav {

class VideoRenderModuleImpl final : public VideoRender
{
public:
    VideoRenderModuleImpl(int32_t id, VideoRenderType type, void* window, bool fullScreen);

    int32_t ChangeUniqueId(int32_t id) override;
    int32_t TimeUntilNextProcess() override;
    int32_t Process() override;

    // Edges are fractions of the window: left 0.5, top 0, right 1 and bottom 0.5 give the upper
    // right quarter, whatever the window's size in pixels.
    RenderFrameCallback* AddIncomingRenderStream(uint32_t streamId, uint32_t zOrder, float left, float top, float right,
                                                 float bottom) override;
    int32_t DeleteIncomingRenderStream(uint32_t streamId) override;
    uint32_t IncomingStreamCount() const override;
    bool HasIncomingStream(uint32_t streamId) const override;
    int32_t AddExternalRenderCallback(uint32_t streamId, RenderFrameCallback* callback) override;
    int32_t AddRawFrameCallback(uint32_t streamId, RenderFrameCallback* callback) override;

    // Starting and stopping are per stream here, while the back end's StartRender() and
    // StopRender() take no stream id and act on the drawer as a whole.
    int32_t StartRender(uint32_t streamId) override;
    int32_t StopRender(uint32_t streamId) override;
    int32_t ResetStreams() override;

    uint32_t GetIncomingFrameRate(uint32_t streamId) override;
    int32_t GetLastRenderedFrame(uint32_t streamId, I420VideoFrame& frame) const override;
    int32_t SetExpectedRenderDelay(uint32_t streamId, int32_t delayMs) override;
    int32_t SetStartImage(uint32_t streamId, const I420VideoFrame& frame) override;
    int32_t SetTimeoutImage(uint32_t streamId, const I420VideoFrame& frame, uint32_t timeoutMs) override;
    // The id is signed here although the map is keyed by uint32_t, so -1 becomes 4294967295 once
    // it is used as a key.
    int32_t MirrorRenderStream(int32_t streamId, bool enable, bool mirrorXAxis, bool mirrorYAxis) override;

    void* GetWindow() const override;
    int32_t ChangeWindow(void* window) override;
    int32_t EnableFullScreen(bool enable) override;

    // From here down to SetText() the signatures are those of VideoRenderTarget, so a change to
    // one has to be made there and in the back ends as well.
    int32_t GetWindowSize(int32_t& width, int32_t& height) const override;
    int32_t GetIncomingRenderStreamProperties(uint32_t streamId, uint32_t& zOrder, float& left, float& top,
                                              float& right, float& bottom) const override;
    RawVideoType PreferredFrameType() const override;
    bool IsFullScreen() const override;
    int32_t GetScreenResolution(uint32_t& width, uint32_t& height) const override;
    uint32_t RenderFrameRate(uint32_t streamId) override;
    int32_t SetStreamCropping(uint32_t streamId, float left, float top, float right, float bottom) override;
    int32_t ConfigureRenderer(uint32_t streamId, uint32_t zOrder, float left, float top, float right,
                              float bottom) override;
    int32_t SetTransparentBackground(bool enable) override;
    int32_t SetBitmap(const void* bitmap, uint8_t pictureId, const void* colorKey, float left, float top, float right,
                      float bottom) override;
    int32_t SetText(uint8_t textId, const uint8_t* text, int32_t textLength, uint32_t textColor,
                    uint32_t backgroundColor, float left, float top, float right, float bottom) override;

private:
    void TraceError(const char* operation, const char* problem) const;
    // The map keeps ownership, so the pointer holds only until the stream's entry is erased.
    IncomingVideoStream* FindStream(uint32_t streamId) const;
    /// These three trace what `operation` lacks.
    bool HasBackEnd(const char* operation) const;
    IncomingVideoStream* RequireStream(uint32_t streamId, const char* operation) const;
    IncomingVideoStream* RequireBackEndAndStream(uint32_t streamId, const char* operation) const;

    // Mutable, so that const queries can take it too.
    mutable CriticalSection m_lock;
    int32_t m_id;
    void* m_window;
    // Members are destroyed in reverse order, so the streams below end before this is freed.
    // Swapping the two declarations would leave their threads drawing into a back end that is
    // gone.
    std::unique_ptr<VideoRenderBackEnd> m_backEnd;
    /// After the back end, into which their threads draw.
    std::map<uint32_t, std::unique_ptr<IncomingVideoStream>> m_streams;
};

} // namespace ztav
