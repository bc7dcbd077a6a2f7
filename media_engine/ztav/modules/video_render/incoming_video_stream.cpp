/*
 * Takes frames from a producer, mirrors them if asked, and queues them until a thread of its own
 * delivers each at its render time. RenderFrame() fills the queue, and
 * IncomingVideoStreamProcess() empties it, woken by a one-shot timer that it sets again on each
 * running pass. When no frame is due, a start or timeout image may be delivered instead. Locks
 * nest in the order stream, thread, buffer; the buffer lock is not held during a callback, so the
 * producer can go on queueing meanwhile.
 */
#include "media_engine/ztav/modules/video_render/incoming_video_stream.h"

#include "media_engine/ztav/common_video/video_conversion.h"
#include "media_engine/ztav/system_wrappers/tick_time.h"
#include "media_engine/ztav/system_wrappers/trace.h"

#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <utility>

namespace ztav {
namespace {

constexpr uint32_t kFirstWaitMs = 10;
constexpr uint32_t kMaxWaitMs = 100;
constexpr int64_t kRateWindowMs = 1000;

} // namespace

IncomingVideoStream::IncomingVideoStream(int32_t moduleId, uint32_t streamId)
    : m_moduleId(moduleId)
    , m_streamId(streamId)
    , m_thread(PosixThread::Create([this] { return IncomingVideoStreamProcess(); }, "IncomingVideoStreamThread"))
{
    AddTrace(ZtTraceLevel::Memory, "%s created for stream %u", __func__, m_streamId);
}

IncomingVideoStream::~IncomingVideoStream()
{
    AddTrace(ZtTraceLevel::Memory, "%s deleted for stream %u", __func__, m_streamId);
    // A running thread uses the members, so it is stopped before they are destroyed.
    Stop();
}

int32_t IncomingVideoStream::RenderFrame(uint32_t, I420VideoFrame& frame)
{
    const CriticalSectionScope lock(m_streamLock);
    AddTrace(ZtTraceLevel::Stream, "%s for stream %u, size:%dx%d, render time: %" PRId64, __func__, m_streamId,
             frame.width(), frame.height(), frame.render_time_ms());
    if (!m_running) {
        AddTrace(ZtTraceLevel::Stream, "%s: Not running", __func__);
        return -1;
    }

    // Frames are mirrored before queueing, so a change of setting leaves those already waiting as
    // they are. With both axes on, the picture ends up turned by 180 degrees.
    if (m_mirrorXAxis)
        Mirror(frame, MirrorUpDown);
    if (m_mirrorYAxis)
        Mirror(frame, MirrorLeftRight);

    const int64_t nowMs = TickNowMs();
    CountFrame(nowMs);
    const CriticalSectionScope bufferLock(m_bufferLock);
    // Behind other frames, the timer is already set for the first of them.
    if (m_queue.AddFrame(frame, nowMs) == 1)
        m_deliverEvent.Set();
    return 0;
}

int32_t IncomingVideoStream::SetRenderCallback(RenderFrameCallback* callback)
{
    return SetCallback(m_renderCallback, callback, __func__);
}

int32_t IncomingVideoStream::SetExternalCallback(RenderFrameCallback* callback)
{
    return SetCallback(m_externalCallback, callback, __func__);
}

int32_t IncomingVideoStream::Start()
{
    const CriticalSectionScope lock(m_streamLock);
    AddTrace(ZtTraceLevel::Info, "%s for stream %u", __func__, m_streamId);
    if (m_running) {
        AddTrace(ZtTraceLevel::Warning, "%s: Already running", __func__);
        return 0;
    }

    // A thread that outlived the last stop needs the thread lock to end.
    const bool previousEnded = m_thread->Stop();
    // Held until m_running is set. The new thread takes this lock before it reads the flag;
    // without it, an early first pass could find false and end the thread.
    const CriticalSectionScope threadLock(m_threadLock);
    if (!previousEnded || !m_thread->Start()) {
        AddTrace(ZtTraceLevel::Error, "%s: Could not start send thread", __func__);
        return -1;
    }
    AddTrace(ZtTraceLevel::Info, "%s: thread started", __func__);
    m_thread->SetPriority(ThreadPriority::Realtime);
    m_deliverEvent.StartTimer(/*periodic=*/false, kFirstWaitMs);
    m_running = true;
    return 0;
}

int32_t IncomingVideoStream::Stop()
{
    const CriticalSectionScope lock(m_streamLock);
    AddTrace(ZtTraceLevel::Info, "%s for stream %u", __func__, m_streamId);
    if (!m_running) {
        AddTrace(ZtTraceLevel::Warning, "%s: Not running", __func__);
        return 0;
    }

    {
        // Waits for a delivery in progress. The lock must be released again before the thread is
        // stopped below, since the thread needs it to see the flag and finish.
        const CriticalSectionScope threadLock(m_threadLock);
        m_running = false;
        m_deliverEvent.StopTimer();
    }
    // Wakes the thread at once; otherwise it could sleep for up to kMaxWaitMs before noticing the
    // stop.
    m_deliverEvent.Set();
    if (!m_thread->Stop())
        AddTrace(ZtTraceLevel::Warning, "%s: Not able to stop thread", __func__);
    return 0;
}

int32_t IncomingVideoStream::Reset()
{
    // The buffer lock alone is enough, so this can run during a delivery. The frame being
    // delivered is out of the queue by then and joins the spare ones afterwards.
    const CriticalSectionScope lock(m_bufferLock);
    m_queue.ReleaseAll();
    return 0;
}

int32_t IncomingVideoStream::SetStartImage(const I420VideoFrame& frame)
{
    const CriticalSectionScope lock(m_threadLock);
    return m_startImage.CopyFrame(frame);
}

int32_t IncomingVideoStream::SetTimeoutImage(const I420VideoFrame& frame, uint32_t timeoutMs)
{
    const CriticalSectionScope lock(m_threadLock);
    m_timeoutMs = timeoutMs;
    return m_timeoutImage.CopyFrame(frame);
}

int32_t IncomingVideoStream::EnableMirroring(bool enable, bool mirrorXAxis, bool mirrorYAxis)
{
    const CriticalSectionScope lock(m_streamLock);
    m_mirrorXAxis = enable && mirrorXAxis;
    m_mirrorYAxis = enable && mirrorYAxis;
    return 0;
}

int32_t IncomingVideoStream::SetExpectedRenderDelay(int32_t delayMs)
{
    const CriticalSectionScope lock(m_streamLock);
    // The delay can be changed only while the stream is stopped; a running stream answers -1 and
    // keeps the old one.
    if (m_running) {
        AddTrace(ZtTraceLevel::Info, "%s(%d) for stream %u", __func__, delayMs, m_streamId);
        return -1;
    }
    const CriticalSectionScope bufferLock(m_bufferLock);
    return m_queue.SetRenderDelay(delayMs);
}

int32_t IncomingVideoStream::GetLastRenderedFrame(I420VideoFrame& frame) const
{
    // Keeps the render thread from swapping the picture out during the copy.
    const CriticalSectionScope lock(m_bufferLock);
    return frame.CopyFrame(m_lastRenderedFrame);
}

void IncomingVideoStream::AddTrace(ZtTraceLevel level, const char* format, ...) const
{
    va_list arguments;
    va_start(arguments, format);
    Trace::AddV(level, TraceModule::VideoRender, m_moduleId, format, arguments);
    va_end(arguments);
}

int32_t IncomingVideoStream::SetCallback(RenderFrameCallback*& slot, RenderFrameCallback* callback,
                                         const char* operation)
{
    // The thread holds this lock while it calls back, so once this returns, the replaced callback
    // is no longer in use through this slot.
    const CriticalSectionScope lock(m_threadLock);
    AddTrace(ZtTraceLevel::Info, "%s(%p) for stream %u", operation, static_cast<void*>(callback), m_streamId);
    slot = callback;
    return 0;
}

// Mirrors into a scratch frame and swaps the two, so the old picture becomes the next scratch
// buffer. If either step fails, the frame goes on unmirrored.
void IncomingVideoStream::Mirror(I420VideoFrame& frame, MirrorFunction mirror)
{
    if (CreateEmptyFrameLike(m_mirrorFrame, frame) != 0 || mirror(frame, m_mirrorFrame) != 0)
        return;
    // Must come before the swap, or the frame would leave with the scratch frame's times.
    m_mirrorFrame.CopyTimes(frame);
    frame.SwapFrame(m_mirrorFrame);
}

// A window closes at the first frame that arrives 1000 ms or more after its start, and the rate
// uses the real length: 30 frames in 1020 ms give 29. When frames stop coming, no window closes
// and the last rate stands.
void IncomingVideoStream::CountFrame(int64_t nowMs)
{
    ++m_framesInWindow;
    const int64_t elapsedMs = nowMs - m_rateWindowStartMs;
    if (elapsedMs < kRateWindowMs)
        return;
    m_incomingRate = static_cast<uint32_t>(int64_t{m_framesInWindow} * 1000 / elapsedMs);
    m_framesInWindow = 0;
    m_rateWindowStartMs = nowMs;
}

bool IncomingVideoStream::IncomingVideoStreamProcess()
{
    // Ends early when the timer fires, when a frame enters an empty queue or when Stop() signals.
    m_deliverEvent.Wait(kMaxWaitMs);
    const CriticalSectionScope threadLock(m_threadLock);
    if (!m_running)
        return false;

    std::unique_ptr<I420VideoFrame> frame;
    uint32_t waitMs = 0;
    {
        const CriticalSectionScope bufferLock(m_bufferLock);
        const int64_t nowMs = TickNowMs();
        frame = m_queue.TakeDueFrame(nowMs);
        // Uses the same nowMs as the line before, so a frame just judged not yet due gives a wait
        // above 0.
        waitMs = m_queue.TimeUntilNextRelease(nowMs);
    }
    m_deliverEvent.StartTimer(/*periodic=*/false, std::min(waitMs, kMaxWaitMs));

    RenderFrameCallback* callback = m_externalCallback ? m_externalCallback : m_renderCallback;
    if (!frame) {
        if (callback)
            DeliverStandIn(*callback);
        return true;
    }

    // Read first: the callback may take the picture, and its times, away.
    m_lastRenderTimeMs = frame->render_time_ms();
    if (callback) {
        AddTrace(ZtTraceLevel::Stream, "%s: Render frame, time: %" PRId64, __func__, *m_lastRenderTimeMs);
        callback->RenderFrame(m_streamId, *frame);
    }
    const CriticalSectionScope bufferLock(m_bufferLock);
    // Keeps whatever picture the callback left in the frame. The previous last frame moves into
    // `frame` and goes back to the pool.
    m_lastRenderedFrame.SwapFrame(*frame);
    m_queue.RecycleFrame(std::move(frame));
    return true;
}

// The start image applies until a first frame has been taken for delivery, and a restart does not
// bring it back. The timeout image applies once the clock passes the last render time plus
// m_timeoutMs: 60,000 and 25,000 give any time after 85,000. Before a first frame, 0 serves as the
// last render time.
void IncomingVideoStream::DeliverStandIn(RenderFrameCallback& callback)
{
    const I420VideoFrame* image = nullptr;
    if (!m_lastRenderTimeMs && !m_startImage.IsZeroSize())
        image = &m_startImage;
    else if (!m_timeoutImage.IsZeroSize() && m_lastRenderTimeMs.value_or(0) + m_timeoutMs < TickNowMs())
        image = &m_timeoutImage;

    // Delivers a copy, because the callback may take the picture and the image is needed again for
    // the next repeat.
    if (image && m_deliveryFrame.CopyFrame(*image) == 0)
        callback.RenderFrame(m_streamId, m_deliveryFrame);
}

} // namespace ztav
