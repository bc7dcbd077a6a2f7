#include "media_engine/ztav/system_wrappers/clock.h"

#include "media_engine/ztav/system_wrappers/tick_time.h"

namespace ztav {
namespace {

constexpr int64_t kNtpSecondsAtUnixEpoch = 2'208'988'800;
constexpr int64_t kNtpFractionsPerSecond = int64_t{1} << 32;
constexpr int64_t kNsPerMs = 1'000'000;
constexpr int64_t kUsPerSecond = 1'000'000;

std::atomic<bool> fakeClockOn{false};
std::atomic<TickTime> fakeTick{0};

TickTime RealOrFakeTick()
{
    return fakeClockOn ? fakeTick.load() : TickNowNs();
}

uint32_t NtpSeconds(int64_t unixSeconds)
{
    return static_cast<uint32_t>(unixSeconds + kNtpSecondsAtUnixEpoch);
}

constexpr int64_t DivideRounded(int64_t value, int64_t divisor)
{
    return (value + divisor / 2) / divisor;
}

} // namespace

int64_t NtpToMs(uint32_t seconds, uint32_t fraction)
{
    return int64_t{seconds} * 1000 + DivideRounded(int64_t{fraction} * 1000, kNtpFractionsPerSecond);
}

void UseFakeClock(int64_t startMs)
{
    fakeTick = startMs * kNsPerMs;
    fakeClockOn = true;
}

void AdvanceFakeClock(int64_t milliseconds)
{
    fakeTick += milliseconds * kNsPerMs;
}

RealTimeClock* RealTimeClock::GetInstance()
{
    // Never destroyed: threads may read the time while the process exits.
    static auto* const instance = new RealTimeClock;
    return instance;
}

int64_t RealTimeClock::NowMs() const
{
    return RealOrFakeTick() / kNsPerMs;
}

int64_t RealTimeClock::NowUs() const
{
    return RealOrFakeTick() / 1000;
}

void RealTimeClock::NtpNow(uint32_t& seconds, uint32_t& fraction) const
{
    const timeval now = TimeOfDay();
    seconds = NtpSeconds(now.tv_sec);
    fraction = static_cast<uint32_t>(DivideRounded(now.tv_usec * kNtpFractionsPerSecond, kUsPerSecond));
}

int64_t RealTimeClock::NtpNowMs() const
{
    const timeval now = TimeOfDay();
    return int64_t{NtpSeconds(now.tv_sec)} * 1000 + DivideRounded(now.tv_usec, 1000);
}

timeval RealTimeClock::TimeOfDay() const
{
    timeval now{};
    gettimeofday(&now, nullptr);
    return now;
}

ManualClock::ManualClock(int64_t startUs)
    : m_timeUs(startUs)
{}

int64_t ManualClock::NowMs() const
{
    return DivideRounded(m_timeUs, 1000);
}

int64_t ManualClock::NowUs() const
{
    return m_timeUs;
}

void ManualClock::NtpNow(uint32_t& seconds, uint32_t& fraction) const
{
    const int64_t now = NowMs();
    seconds = NtpSeconds(now / 1000);
    fraction = static_cast<uint32_t>(now % 1000 * kNtpFractionsPerSecond / 1000);
}

int64_t ManualClock::NtpNowMs() const
{
    return NowMs() + kNtpSecondsAtUnixEpoch * 1000;
}

void ManualClock::AdvanceMs(int64_t milliseconds)
{
    AdvanceUs(milliseconds * 1000);
}

void ManualClock::AdvanceUs(int64_t microseconds)
{
    m_timeUs += microseconds;
}

} // namespace ztav
