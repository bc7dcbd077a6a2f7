#pragma once

#include <cstdint>
#include <ctime>

namespace ztav {

/// The monotonic clock.
uint64_t NowNanos();
uint64_t NowMicros();

/// Stores the broken-down UTC time and the microseconds of the current second, and returns `time`.
std::tm* UtcNow(std::tm* time, int* microseconds);

/// Monotonic milliseconds that wrap every 49.7 days; compare them only with the functions below.
uint32_t NowMs32();
uint32_t MsAfter(int32_t elapsed);

constexpr int32_t MsDiff(uint32_t later, uint32_t earlier)
{
    return static_cast<int32_t>(later - earlier);
}

constexpr bool MsIsLaterOrEqual(uint32_t earlier, uint32_t later)
{
    return MsDiff(later, earlier) >= 0;
}

constexpr bool MsIsLater(uint32_t earlier, uint32_t later)
{
    return MsDiff(later, earlier) > 0;
}

/// Both ends count as inside.
constexpr bool MsIsBetween(uint32_t earlier, uint32_t middle, uint32_t later)
{
    return middle - earlier <= later - earlier;
}

/// Extends a rising sequence of wrapping 32-bit time stamps to 64 bits.
class TimestampUnwrapper
{
public:
    int64_t Unwrap(uint32_t timestamp);

private:
    uint32_t m_last = 0;
    int64_t m_wraps = 0;
};

} // namespace ztav
