#pragma once

#include "media_engine/ztav/common_video/i420_video_frame.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace ztav {

/// The frames of a stream that wait for their render time, and a pool of spare ones, so that pictures are swapped in
/// and out and never copied. `nowMs` is TickNowMs(). The caller serialises the calls.
class RenderFrameQueue
{
public:
    /// Takes the picture and leaves a blank one of the same size. Answers the number of waiting frames, or -1 when the
    /// frame is too old, too far ahead or one too many.
    int32_t AddFrame(I420VideoFrame& frame, int64_t nowMs);
    /// The newest frame that is due; older ones are dropped. Hand it back with RecycleFrame().
    std::unique_ptr<I420VideoFrame> TakeDueFrame(int64_t nowMs);
    void RecycleFrame(std::unique_ptr<I420VideoFrame> frame);
    void ReleaseAll();

    /// In milliseconds.
    uint32_t TimeUntilNextRelease(int64_t nowMs) const;
    /// Frames are due this long before their render time: 10 to 500 ms, or -1.
    int32_t SetRenderDelay(int32_t delayMs);

private:
    static constexpr int32_t kMinRenderDelayMs = 10;
    static constexpr int32_t kMaxRenderDelayMs = 500;

    std::unique_ptr<I420VideoFrame> TakeSpareFrame();

    std::deque<std::unique_ptr<I420VideoFrame>> m_waiting;
    std::vector<std::unique_ptr<I420VideoFrame>> m_spare;
    int32_t m_renderDelayMs = kMinRenderDelayMs;
};

/// Gives `frame` the size and strides of `model`, and undefined pixels.
int CreateEmptyFrameLike(I420VideoFrame& frame, const I420VideoFrame& model);

} // namespace ztav
