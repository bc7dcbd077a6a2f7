#pragma once

#include "media/mailbox.h"
#include "media_engine/ztav/include/callbacks.h"

#include <atomic>
#include <functional>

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
class MediaPlayerNotify final : public ztav::ZtPlayerNotify
{
public:
    /// `handle` runs on the thread of `player`, never after `player` is gone.
    MediaPlayerNotify(QObject& player, std::function<void(const PlayerNotice&)> handle)
        : m_notices(&player, std::move(handle))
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
        m_notices.post({PlayerNotice::Kind::Position, m_sequence, channel});
    }
    void OnFinished(int channel) override { m_notices.post({PlayerNotice::Kind::Finished, m_sequence, channel}); }

private:
    std::atomic<int> m_sequence{0};
    std::atomic<int> m_lastPosition{0};
    Mailbox<PlayerNotice> m_notices;
};

} // namespace ztcm
