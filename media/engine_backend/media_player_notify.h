#pragma once

#include "media_engine/ztav/include/callbacks.h"

#include <QCoreApplication>
#include <QEvent>

#include <atomic>

namespace ztcm {

/// The engine's news on their way to a media player's thread.
struct PlayerNotifyEvent : QEvent
{
    static constexpr auto kPosition = static_cast<Type>(3000);
    static constexpr auto kFinished = static_cast<Type>(3001);

    PlayerNotifyEvent(Type type, int sequence, int channel)
        : QEvent(type)
        , sequence(sequence)
        , channel(channel)
    {}

    const int sequence;
    const int channel;
};

/// Turns the engine's callbacks into events for a media player, which must detach it before it goes.
class MediaPlayerNotify final : public ztav::ZtPlayerNotify
{
public:
    explicit MediaPlayerNotify(QObject& player)
        : m_player(player)
    {}

    /// Makes the events that are on their way out of date.
    void takeNewSequence() { ++m_sequence; }
    bool isCurrent(const PlayerNotifyEvent& event) const { return event.sequence == m_sequence; }

    /// Position events carry no position, so that a backlog of them gives the newest.
    int lastPosition() const { return m_lastPosition; }
    void setLastPosition(int positionMs) { m_lastPosition = positionMs; }

    void OnPosition(int channel, int positionMs) override
    {
        m_lastPosition = positionMs;
        post(PlayerNotifyEvent::kPosition, channel);
    }
    void OnFinished(int channel) override { post(PlayerNotifyEvent::kFinished, channel); }

private:
    void post(QEvent::Type type, int channel)
    {
        QCoreApplication::postEvent(&m_player, new PlayerNotifyEvent(type, m_sequence, channel), Qt::HighEventPriority);
    }

    QObject& m_player;
    std::atomic<int> m_sequence{0};
    std::atomic<int> m_lastPosition{0};
};

} // namespace ztcm
