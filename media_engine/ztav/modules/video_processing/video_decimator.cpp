/*
 * Measures the incoming frame rate from arrival times and drops frames to approach a target rate.
 * Each arrival has to be recorded before DropFrame() is asked, since the decision uses the rate
 * measured last. Counters and a carried remainder spread the drops evenly over successive calls.
 */
#include "media_engine/ztav/modules/video_processing/video_decimator.h"

#include "media_engine/ztav/system_wrappers/tick_time.h"

#include <algorithm>
#include <cstring>

namespace ztav {

namespace {

/// Frames older than this no longer count toward the incoming rate.
constexpr std::int64_t kRateWindowMs = 2000;

} // namespace

void VideoDecimator::Reset()
{
    m_overshootModifier = 0;
    m_dropCount = 0;
    m_keepCount = 0;
    m_targetFramerate = 30;
    m_incomingFramerate = 0.0f;
    std::fill(std::begin(m_frameTimesMs), std::end(m_frameTimesMs), 0);
    m_enabled = true;
}

int VideoDecimator::SetTargetFramerate(std::uint32_t framerate)
{
    if (framerate == 0)
        return -3;
    m_targetFramerate = framerate;
    return 0;
}

void VideoDecimator::UpdateIncomingFramerate()
{
    UpdateIncomingFramerate(TickNowMs());
}

void VideoDecimator::UpdateIncomingFramerate(std::int64_t nowMs)
{
    // The newest slot is empty just before the first frame, when there is nothing to shift.
    if (m_frameTimesMs[0] != 0)
        std::memmove(m_frameTimesMs + 1, m_frameTimesMs, sizeof m_frameTimesMs - sizeof m_frameTimesMs[0]);
    m_frameTimesMs[0] = nowMs;
    ComputeIncomingFramerate(nowMs);
}

void VideoDecimator::ComputeIncomingFramerate(std::int64_t nowMs)
{
    int counted = 0;
    int k = 1;
    for (; k < kFrameTimes - 1; ++k) {
        if (m_frameTimesMs[k] == 0 || nowMs - m_frameTimesMs[k] > kRateWindowMs)
            break;
        ++counted;
    }
    // Entry k - 1 is the oldest one counted, so 30 earlier frames reaching back 1000 ms give a
    // rate of 30. With no earlier frame in the window the rate is 0 and DropFrame() keeps the
    // frame.
    if (k > 1) {
        const std::int64_t span = nowMs - m_frameTimesMs[k - 1];
        m_incomingFramerate = span > 0 ? static_cast<float>(counted * 1000.0 / static_cast<double>(span)) : 1.0f;
    } else {
        m_incomingFramerate = static_cast<float>(counted);
    }
}

bool VideoDecimator::DropFrame()
{
    if (!m_enabled || m_incomingFramerate <= 0)
        return false;
    if (m_targetFramerate == 0)
        return true;
    const std::uint32_t incoming = static_cast<std::uint32_t>(m_incomingFramerate + 0.5f);
    if (incoming <= m_targetFramerate)
        return false;

    std::int32_t overshoot = m_overshootModifier + static_cast<std::int32_t>(incoming - m_targetFramerate);
    // A negative remainder carried from an earlier, larger overshoot can exceed the present one.
    if (overshoot < 0) {
        overshoot = 0;
        m_overshootModifier = 0;
    }
    const std::uint32_t over = static_cast<std::uint32_t>(overshoot);
    if (over != 0 && 2 * over < incoming) {
        // Fewer than half the frames go: keep runs of frames between single drops.
        if (m_dropCount != 0) {
            m_dropCount = 0;
            return true;
        }
        // From 30 to 20, over is 10 and 30 / 10 = 3. The count restarts at 1, so two frames are
        // kept for each one dropped. A remainder shrinks the next overshoot.
        if (m_keepCount >= incoming / over) {
            m_overshootModifier = -static_cast<std::int32_t>((incoming % over) / 3);
            m_keepCount = 1;
            return true;
        }
        ++m_keepCount;
        return false;
    }
    // Half the frames or more go: drop runs between single kept frames.
    m_keepCount = 0;
    // From 30 to 10, over is 20, so two frames go for each one kept. The remainder of the division
    // is added to the next overshoot.
    if (m_dropCount < over / m_targetFramerate) {
        ++m_dropCount;
        return true;
    }
    m_overshootModifier = static_cast<std::int32_t>(over % m_targetFramerate);
    m_dropCount = 0;
    return false;
}

std::uint32_t VideoDecimator::DecimatedFramerate()
{
    const std::uint32_t input = InputFramerate();
    return m_enabled ? std::min(input, m_targetFramerate) : input;
}

std::uint32_t VideoDecimator::InputFramerate()
{
    // Measured against the present time, so the rate sinks when frames stop arriving.
    ComputeIncomingFramerate(TickNowMs());
    return static_cast<std::uint32_t>(m_incomingFramerate + 0.5f);
}

} // namespace ztav
