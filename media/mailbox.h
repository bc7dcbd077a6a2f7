#pragma once

#include "media/wake_signal.h"

#include <deque>
#include <mutex>
#include <optional>
#include <utility>

namespace ztcm {

/// Hands values from any thread to a receiver's thread, one by one and in order. The values wait here, under a mutex
/// that the thread sanitizer sees; only the wake signal goes through Qt's event queue, and it carries nothing.
///
/// Build it before the receiver's thread starts: its handler is written here and read there.
template <typename Value>
class Mailbox
{
public:
    /// `handler` takes each value on the thread of `receiver`, never after `receiver` is gone.
    template <typename Handler>
    Mailbox(QObject* receiver, Handler handler)
        : m_wake(receiver, [this, handler = std::move(handler)] {
            if (std::optional<Value> value = take())
                handler(std::move(*value));
        })
    {}

    /// For any thread.
    void post(Value value)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_values.push_back(std::move(value));
        }
        m_wake.ring();
    }

private:
    std::optional<Value> take()
    {
        const std::lock_guard lock(m_mutex);
        if (m_values.empty())
            return std::nullopt;
        std::optional<Value> value = std::move(m_values.front());
        m_values.pop_front();
        return value;
    }

    std::mutex m_mutex;
    std::deque<Value> m_values;
    WakeSignal m_wake;
};

} // namespace ztcm
