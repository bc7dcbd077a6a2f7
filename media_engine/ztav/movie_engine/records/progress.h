#pragma once

#include "media_engine/ztav/system_wrappers/critical_section.h"

#include <cstdint>

namespace ztav {

/// How far a long operation has come, in ms of media. A worker updates it and any thread reads it.
class Progress
{
public:
    /// A total of 0 changes nothing.
    void Start(std::int64_t baseMs, std::int64_t totalMs);
    /// Ignores positions below the base.
    void Update(std::int64_t positionMs);
    void Finish();
    /// Back to the state before the first Start().
    void Reset();

    /// Estimated from the pace so far; the total while there is none.
    std::int64_t LeftTimeMs() const;
    /// Stays below 99.9 until Finish(), so that nobody takes a file for complete while its end is being written.
    double Percent() const;

private:
    struct State
    {
        std::int64_t startTickMs = 0;
        std::int64_t lastTickMs = 0;
        std::int64_t progressMs = 0;
        std::int64_t baseMs = 0;
        std::int64_t totalMs = 0;
        bool done = false;
    };

    mutable CriticalSection m_lock;
    State m_state;
};

} // namespace ztav
