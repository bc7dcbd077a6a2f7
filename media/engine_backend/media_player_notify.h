#pragma once

#include "media/wake_signal.h"
#include "media_engine/ztav/include/callbacks.h"

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace ztcm {

/// A piece of the engine's news for a media player.
struct PlayerNotice
{
    enum class Kind { Position, Finished };

    Kind kind;
    int sequence;
    int channel;
};

/// Turns the engine's callbacks into notices, handed one by one and in order to a media player's thread. The player
/// must detach it from the engine before it goes.
///
/// The notices wait in a queue of this object's, under a mutex that the thread sanitizer sees; the wake signal only
/// says that one is there.
class MediaPlayerNotify final : public ztav::ZtPlayerNotify
{
public:
    /// `handle` runs on the thread of `player`, never after `player` is gone.
    MediaPlayerNotify(QObject& player, std::function<void(const PlayerNotice&)> handle)
        : m_handle(std::move(handle))
        , m_wake(&player, [this] { handleNext(); })
    {}

    /// Makes the notices that are on their way out of date.
    void takeNewSequence() { ++m_sequence; }
    bool isCurrent(const PlayerNotice& notice) const { return notice.sequence == m_sequence; }

    /// Position notices carry no position, so that a backlog of them gives the newest.
    int lastPosition() const { return m_lastPosition; }
    void setLastPosition(int positionMs) { m_lastPosition = positionMs; }

    void OnPosition(int channel, int positionMs) override
    {
        m_lastPosition = positionMs;
        post(PlayerNotice::Kind::Position, channel);
    }
    void OnFinished(int channel) override { post(PlayerNotice::Kind::Finished, channel); }

private:
    void post(PlayerNotice::Kind kind, int channel)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_notices.push_back({kind, m_sequence, channel});
        }
        m_wake.ring();
    }

    void handleNext()
    {
        std::optional<PlayerNotice> notice;
        {
            const std::lock_guard lock(m_mutex);
            if (m_notices.empty())
                return;
            notice = m_notices.front();
            m_notices.pop_front();
        }
        m_handle(*notice);
    }

    const std::function<void(const PlayerNotice&)> m_handle;
    std::atomic<int> m_sequence{0};
    std::atomic<int> m_lastPosition{0};
    std::mutex m_mutex;
    std::deque<PlayerNotice> m_notices;
    WakeSignal m_wake;
};

} // namespace ztcm
