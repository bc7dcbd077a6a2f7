#include "media_engine/ztav/modules/video_capture/frame_arrivals.h"

#include <algorithm>

namespace ztav {
namespace {

constexpr TickTime kNsPerMs = 1'000'000;
/// Arrivals older than this do not count towards the rate.
constexpr TickTime kRateWindowNs = 2000 * kNsPerMs;

} // namespace

void FrameArrivals::Add(TickTime nowNs)
{
    std::copy_backward(m_times.begin(), m_times.end() - 1, m_times.end());
    m_times[0] = nowNs;
}

std::uint32_t FrameArrivals::Rate(TickTime nowNs) const
{
    int index = 1;
    while (index < kHistory - 1 && m_times[static_cast<size_t>(index)] != 0
           && nowNs - m_times[static_cast<size_t>(index)] <= kRateWindowNs)
        ++index;
    const auto passed = static_cast<std::uint32_t>(index - 1);
    if (index > 1) {
        const TickTime ageMs = (nowNs - m_times[static_cast<size_t>(index - 1)]) / kNsPerMs;
        if (ageMs >= 1)
            return static_cast<std::uint32_t>(passed * 1000.0 / static_cast<double>(ageMs) + 0.5);
    }
    return passed;
}

} // namespace ztav
