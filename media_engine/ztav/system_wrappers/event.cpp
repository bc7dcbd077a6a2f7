#include "media_engine/ztav/system_wrappers/event.h"

namespace ztav {

bool Event::Set()
{
    m_event.Set();
    return true;
}

EventResult Event::Wait(uint32_t milliseconds)
{
    if (milliseconds != kForever)
        return WaitUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds));
    m_event.Wait(BasicEvent::kForever);
    return EventResult::Signalled;
}

EventResult Event::WaitUntil(std::chrono::steady_clock::time_point deadline)
{
    return m_event.WaitUntil(deadline) ? EventResult::Signalled : EventResult::TimedOut;
}

} // namespace ztav
