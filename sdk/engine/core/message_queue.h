#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace ztmp {

/// What a player's threads tell its owner.
struct Message
{
    enum class Type {
        Flush = 0,
        Error = 100, ///< With an FFmpeg code, like `OpenFailed` and `CodecError`.
        Prepared = 200,
        OpenFailed = 201,
        Completed = 300,
        VideoSizeChanged = 400,
        SarChanged = 401,
        VideoRenderingStart = 402, ///< With the microseconds from the open to the first rendering, like the next.
        AudioRenderingStart = 403,
        VideoRotationChanged = 404,
        BufferingStart = 500,
        BufferingEnd = 501,
        SeekComplete = 600,
        CodecError = 800,
    };

    Type type = Type::Flush;
    int first = 0;
    int second = 0;
    /// Set in a message that a later seek makes untrue.
    std::optional<int> serial = {};
};

class MessageQueue
{
public:
    void post(const Message& message)
    {
        const std::lock_guard lock(m_mutex);
        m_messages.push_back(message);
        m_changed.notify_one();
    }

    /// Waits for a message; gives nothing once the queue is aborted.
    std::optional<Message> take()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_aborted || !m_messages.empty(); });
        if (m_aborted)
            return std::nullopt;
        const Message message = m_messages.front();
        m_messages.pop_front();
        return message;
    }

    void abort()
    {
        const std::lock_guard lock(m_mutex);
        m_aborted = true;
        m_changed.notify_one();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Message> m_messages;
    bool m_aborted = false;
};

} // namespace ztmp
