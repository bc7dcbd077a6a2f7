#pragma once

#include "media_engine/ztav/common_video/i420_video_frame.h"
#include "media_engine/ztav/modules/video_render/render_frame_callback.h"
#include "media_engine/ztav/modules/video_render/render_frame_queue.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"
#include "media_engine/ztav/system_wrappers/event_timer.h"
#include "media_engine/ztav/system_wrappers/posix_thread.h"
#include "media_engine/ztav/system_wrappers/trace_types.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

namespace ztav {

/// Queues a producer's frames and, on a thread of its own, hands each to a callback at its render time. The callbacks
/// must not call back into the stream.
class IncomingVideoStream final : public RenderFrameCallback
{
public:
    IncomingVideoStream(int32_t moduleId, uint32_t streamId);
    ~IncomingVideoStream() override;

    RenderFrameCallback* ModuleCallback() { return this; }
    /// Takes the picture out of the frame. -1 while stopped; a frame that the queue drops is no failure.
    int32_t RenderFrame(uint32_t streamId, I420VideoFrame& frame) override;

    /// Both borrow, and wait for a delivery in progress. The external callback takes precedence.
    int32_t SetRenderCallback(RenderFrameCallback* callback);
    int32_t SetExternalCallback(RenderFrameCallback* callback);

    int32_t Start();
    /// Frames that wait stay queued.
    int32_t Stop();
    int32_t Reset();

    /// The images are repeated about every 100 ms while they apply.
    int32_t SetStartImage(const I420VideoFrame& frame);
    int32_t SetTimeoutImage(const I420VideoFrame& frame, uint32_t timeoutMs);
    int32_t EnableMirroring(bool enable, bool mirrorXAxis, bool mirrorYAxis);
    int32_t SetExpectedRenderDelay(int32_t delayMs);

    /// Frames per second, measured over whole seconds.
    uint32_t IncomingRate() const { return m_incomingRate; }
    int32_t GetLastRenderedFrame(I420VideoFrame& frame) const;

private:
    using MirrorFunction = int (*)(const I420VideoFrame& source, I420VideoFrame& target);

    __attribute__((format(printf, 3, 4))) void AddTrace(ZtTraceLevel level, const char* format, ...) const;
    int32_t SetCallback(RenderFrameCallback*& slot, RenderFrameCallback* callback, const char* operation);
    void Mirror(I420VideoFrame& frame, MirrorFunction mirror);
    void CountFrame(int64_t nowMs);
    bool IncomingVideoStreamProcess();
    void DeliverStandIn(RenderFrameCallback& callback);

    const int32_t m_moduleId;
    const uint32_t m_streamId;
    std::atomic<uint32_t> m_incomingRate{0};
    /// Changed under both the stream lock and the thread lock.
    bool m_running = false;

    /// Serialises the producer and the controlling calls. Taken first, and never by the render thread.
    CriticalSection m_streamLock;
    bool m_mirrorXAxis = false;
    bool m_mirrorYAxis = false;
    I420VideoFrame m_mirrorFrame;
    int64_t m_rateWindowStartMs = 0;
    uint32_t m_framesInWindow = 0;

    /// Held during a delivery.
    CriticalSection m_threadLock;
    RenderFrameCallback* m_externalCallback = nullptr;
    RenderFrameCallback* m_renderCallback = nullptr;
    I420VideoFrame m_startImage;
    I420VideoFrame m_timeoutImage;
    I420VideoFrame m_deliveryFrame;
    uint32_t m_timeoutMs = 25'000;
    std::optional<int64_t> m_lastRenderTimeMs;

    /// Taken last.
    mutable CriticalSection m_bufferLock;
    RenderFrameQueue m_queue;
    I420VideoFrame m_lastRenderedFrame;

    EventTimer m_deliverEvent;
    /// Last, so that it has ended before anything else is destroyed.
    const std::unique_ptr<PosixThread> m_thread;
};

} // namespace ztav
