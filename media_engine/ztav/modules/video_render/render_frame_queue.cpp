/*
 * Holds frames in order of arrival and hands out the latest one that is due, recycling those it
 * overtakes. Pictures move by swapping: AddFrame() fills a spare frame, TakeDueFrame() gives it
 * away, and RecycleFrame() returns it to the pool. There is no lock here, so the caller's must
 * cover each call.
 */
#include "media_engine/ztav/modules/video_render/render_frame_queue.h"

#include "media_engine/ztav/system_wrappers/trace.h"

#include <algorithm>
#include <utility>

namespace ztav {
namespace {

constexpr int64_t kMaxLatenessMs = 500;
constexpr int64_t kMaxLeadMs = 10'000;
constexpr size_t kFrameLimit = 300;
constexpr uint32_t kIdleReleaseMs = 200;

} // namespace

int32_t RenderFrameQueue::AddFrame(I420VideoFrame& frame, int64_t nowMs)
{
    // On a machine so slow that every frame is late, some are still shown.
    if (!m_waiting.empty() && frame.render_time_ms() + kMaxLatenessMs < nowMs) {
        Trace::Add(ZtTraceLevel::Warning, TraceModule::VideoRender, -1, "%s: too old frame, timestamp=%u.", __func__,
                   frame.timestamp());
        return -1;
    }
    // At a nowMs of 10,000, a render time of 20,000 is still accepted and 20,001 is refused.
    if (frame.render_time_ms() > nowMs + kMaxLeadMs) {
        Trace::Add(ZtTraceLevel::Warning, TraceModule::VideoRender, -1,
                   "%s: frame too long into the future, timestamp=%u.", __func__, frame.timestamp());
        return -1;
    }
    std::unique_ptr<I420VideoFrame> queued = TakeSpareFrame();
    if (!queued) {
        Trace::Add(ZtTraceLevel::Warning, TraceModule::VideoRender, -1, "%s: too many frames, timestamp=%u, limit=%zu",
                   __func__, frame.timestamp(), kFrameLimit);
        return -1;
    }

    // Shapes the spare frame first, because the swap hands its buffer to the producer in exchange
    // for the picture.
    CreateEmptyFrameLike(*queued, frame);
    queued->SwapFrame(frame);
    m_waiting.push_back(std::move(queued));
    return static_cast<int32_t>(m_waiting.size());
}

std::unique_ptr<I420VideoFrame> RenderFrameQueue::TakeDueFrame(int64_t nowMs)
{
    std::unique_ptr<I420VideoFrame> newest;
    // Looks only at the front, so a frame that is not due holds back those behind it. At 1000 with
    // a delay of 10, of frames for 980, 1005 and 1040 the first is recycled, the second returned
    // and the third left.
    while (!m_waiting.empty() && m_waiting.front()->render_time_ms() <= nowMs + m_renderDelayMs) {
        if (newest)
            RecycleFrame(std::move(newest));
        newest = std::move(m_waiting.front());
        m_waiting.pop_front();
    }
    return newest;
}

// The frame must not be null. Its size and times are cleared so that nothing of the old picture's
// description carries over.
void RenderFrameQueue::RecycleFrame(std::unique_ptr<I420VideoFrame> frame)
{
    frame->ResetSize();
    frame->set_timestamp(0);
    frame->set_render_time_ms(0);
    m_spare.push_back(std::move(frame));
}

void RenderFrameQueue::ReleaseAll()
{
    m_waiting.clear();
    m_spare.clear();
}

uint32_t RenderFrameQueue::TimeUntilNextRelease(int64_t nowMs) const
{
    if (m_waiting.empty())
        return kIdleReleaseMs;
    // Clamped while still signed, as a negative wait would become a huge unsigned one. For a
    // render time of 1040 and a delay of 10, 1000 gives 30 and 1035 gives 0.
    return static_cast<uint32_t>(std::max<int64_t>(m_waiting.front()->render_time_ms() - m_renderDelayMs - nowMs, 0));
}

int32_t RenderFrameQueue::SetRenderDelay(int32_t delayMs)
{
    if (delayMs < kMinRenderDelayMs || delayMs > kMaxRenderDelayMs) {
        Trace::Add(ZtTraceLevel::Warning, TraceModule::VideoRender, -1, "%s(%d): Invalid argument.", __func__, delayMs);
        return -1;
    }
    // Reached only for a valid delay, so a refused one leaves the previous setting in force.
    m_renderDelayMs = delayMs;
    return 0;
}

std::unique_ptr<I420VideoFrame> RenderFrameQueue::TakeSpareFrame()
{
    if (!m_spare.empty()) {
        std::unique_ptr<I420VideoFrame> frame = std::move(m_spare.back());
        m_spare.pop_back();
        return frame;
    }
    // The limit matters only when the pool is empty: with 300 waiting a frame is still allocated,
    // with 301 it is not.
    if (m_waiting.size() > kFrameLimit)
        return nullptr;
    Trace::Add(ZtTraceLevel::Memory, TraceModule::VideoRender, -1, "AddFrame: allocating buffer %zu", m_waiting.size());
    return std::make_unique<I420VideoFrame>();
}

int CreateEmptyFrameLike(I420VideoFrame& frame, const I420VideoFrame& model)
{
    return frame.CreateEmptyFrame(model.width(), model.height(), model.stride(PlaneType::Y), model.stride(PlaneType::U),
                                  model.stride(PlaneType::V));
}

} // namespace ztav
