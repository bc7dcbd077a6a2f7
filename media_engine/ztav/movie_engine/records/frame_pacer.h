#pragma once

#include <cstdint>

namespace ztav {

/// Tells a writer of live pictures how many it owes by the clock.
class FramePacer
{
public:
    void Reset(int framesPerSecond);
    /// Starts over at the same frame rate.
    void Clear();
    /// Counts one written frame. The clock starts with the first call of this or of FramesDue().
    void Count();
    /// Negative while the writer is ahead.
    int FramesDue();

private:
    void StartClock();

    int m_framesPerSecond = 30;
    int m_count = 0;
    std::int64_t m_startTickMs = 0;
};

} // namespace ztav
