#include "media_engine/ztav/base/time_utils.h"

#include <chrono>

#include <sys/time.h>

namespace ztav {

uint64_t NowNanos()
{
    return std::chrono::nanoseconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

uint64_t NowMicros()
{
    return NowNanos() / 1000;
}

std::tm* UtcNow(std::tm* time, int* microseconds)
{
    timeval now{};
    if (gettimeofday(&now, nullptr) != 0)
        now = {};
    *microseconds = static_cast<int>(now.tv_usec);
    return gmtime_r(&now.tv_sec, time);
}

uint32_t NowMs32()
{
    return static_cast<uint32_t>(NowNanos() / 1'000'000);
}

uint32_t MsAfter(int32_t elapsed)
{
    return NowMs32() + static_cast<uint32_t>(elapsed);
}

int64_t TimestampUnwrapper::Unwrap(uint32_t timestamp)
{
    // Only a step from the top sixteenth of the range into the bottom one is a wrap; others are late stamps.
    if (m_last > 0xF0000000 && timestamp < 0x0FFFFFFF)
        ++m_wraps;
    m_last = timestamp;
    return (m_wraps << 32) + timestamp;
}

} // namespace ztav
