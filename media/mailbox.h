#pragma once

#include "media/wake_signal.h"

#include <deque>
#include <memory>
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
        : m_box(std::make_shared<Box>())
        , m_wake(receiver, [box = m_box, handler = std::move(handler)] {
            if (std::optional<Value> value = box->take())
                handler(std::move(*value));
        })
    {}

    /// A wake already on its way to the receiver finds the box closed: Qt delivers it after its sender is gone.
    ~Mailbox()
    {
        std::deque<Value> dropped;
        const std::lock_guard lock(m_box->mutex);
        m_box->closed = true;
        dropped.swap(m_box->values);
    }

    /// For any thread.
    void post(Value value)
    {
        {
            const std::lock_guard lock(m_box->mutex);
            m_box->values.push_back(std::move(value));
        }
        m_wake.ring();
    }

    /// The values not handed yet, which the handler will not see: for the receiver's thread, or once nothing posts.
    std::deque<Value> takeAll()
    {
        const std::lock_guard lock(m_box->mutex);
        return std::exchange(m_box->values, {});
    }

private:
    struct Box
    {
        std::optional<Value> take()
        {
            const std::lock_guard lock(mutex);
            if (closed || values.empty())
                return std::nullopt;
            std::optional<Value> value = std::move(values.front());
            values.pop_front();
            return value;
        }

        std::mutex mutex;
        std::deque<Value> values;
        bool closed = false;
    };

    const std::shared_ptr<Box> m_box;
    WakeSignal m_wake;
};

} // namespace ztcm
