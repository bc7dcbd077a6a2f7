#pragma once

#include "media_engine/ztav/base/basic_event.h"

#include <chrono>
#include <cstdint>
#include <memory>

namespace ztav {

enum class EventResult { Signalled = 1, TimedOut = 3 };

/// An auto-reset event: a Set() releases one wait, and is remembered when nobody waits.
class Event
{
public:
    static constexpr uint32_t kForever = 0xFFFFFFFF;

    static std::unique_ptr<Event> Create() { return std::make_unique<Event>(); }
    virtual ~Event() = default;

    bool Set();
    EventResult Wait(uint32_t milliseconds);
    EventResult WaitUntil(std::chrono::steady_clock::time_point deadline);

private:
    BasicEvent m_event{/*manualReset=*/false, /*initiallySignalled=*/false};
};

} // namespace ztav
