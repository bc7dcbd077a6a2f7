#pragma once

#include <atomic>
#include <cstdint>

#include <sys/time.h>

namespace ztav {

/// Monotonic time, and wall-clock time in NTP form: seconds since 1900 and a 32-bit binary fraction of a second.
class Clock
{
public:
    virtual ~Clock() = default;

    virtual int64_t NowMs() const = 0;
    virtual int64_t NowUs() const = 0;
    virtual void NtpNow(uint32_t& seconds, uint32_t& fraction) const = 0;
    virtual int64_t NtpNowMs() const = 0;
};

/// Rounds to the nearest millisecond.
int64_t NtpToMs(uint32_t seconds, uint32_t fraction);

/// The system's clocks.
class RealTimeClock : public Clock
{
public:
    static RealTimeClock* GetInstance();

    int64_t NowMs() const override;
    int64_t NowUs() const override;
    void NtpNow(uint32_t& seconds, uint32_t& fraction) const override;
    int64_t NtpNowMs() const override;

    virtual timeval TimeOfDay() const;
};

/// For tests: from now on RealTimeClock::NowMs() and NowUs() stand still unless advanced. Nothing else is affected.
void UseFakeClock(int64_t startMs);
void AdvanceFakeClock(int64_t milliseconds);

/// A clock that moves only when its owner advances it. Its time 0 is the Unix epoch.
class ManualClock : public Clock
{
public:
    explicit ManualClock(int64_t startUs);

    int64_t NowMs() const override;
    int64_t NowUs() const override;
    void NtpNow(uint32_t& seconds, uint32_t& fraction) const override;
    int64_t NtpNowMs() const override;

    void AdvanceMs(int64_t milliseconds);
    void AdvanceUs(int64_t microseconds);

private:
    std::atomic<int64_t> m_timeUs;
};

} // namespace ztav
