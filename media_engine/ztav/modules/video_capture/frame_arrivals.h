#pragma once

#include "media_engine/ztav/system_wrappers/tick_time.h"

#include <array>
#include <cstdint>

namespace ztav {

/// When a capture module's last 90 pictures arrived, newest first, and the frame rate that they make.
class FrameArrivals
{
public:
    static constexpr int kHistory = 90;

    void Add(TickTime nowNs);
    /// The newest arrival, 0 before the first.
    TickTime Newest() const { return m_times[0]; }
    /// Frames a second over the arrivals of the last 2 s.
    std::uint32_t Rate(TickTime nowNs) const;

private:
    std::array<TickTime, kHistory> m_times{};
};

} // namespace ztav
