#pragma once

#include <cstdint>

namespace ztav {

/// Drops frames evenly so that a faster source meets the target frame rate. Times are the engine clock's ms.
class VideoDecimator
{
public:
    VideoDecimator() { Reset(); }

    void Reset();
    void EnableTemporalDecimation(bool enable) { m_enabled = enable; }
    /// -3 for 0.
    int SetTargetFramerate(std::uint32_t framerate);
    /// Notes a frame arriving now.
    void UpdateIncomingFramerate();
    void UpdateIncomingFramerate(std::int64_t nowMs);
    /// Whether the frame just noted is to be dropped.
    bool DropFrame();
    /// The rate that leaves the decimator, and the one that enters it, in frames a second.
    std::uint32_t DecimatedFramerate();
    std::uint32_t InputFramerate();

private:
    static constexpr int kFrameTimes = 90;

    void ComputeIncomingFramerate(std::int64_t nowMs);

    std::int32_t m_overshootModifier = 0;
    std::uint32_t m_dropCount = 0;
    std::uint32_t m_keepCount = 0;
    std::uint32_t m_targetFramerate = 30;
    float m_incomingFramerate = 0.0f;
    std::int64_t m_frameTimesMs[kFrameTimes] = {}; ///< newest first, 0 for none
    bool m_enabled = true;
};

} // namespace ztav
