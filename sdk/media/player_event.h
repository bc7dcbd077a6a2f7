#pragma once

#include <QEvent>

namespace ztcm {

/// A stream's notification on its way to the GUI thread.
struct PlayerEvent : QEvent
{
    enum class Kind { Open = 6000, SeekFinished, Position, Frame, Finished, Error };

    PlayerEvent(Kind kind, int stamp, int value)
        : QEvent(static_cast<Type>(kind))
        , stamp(stamp)
        , value(value)
    {}

    /// Null for any other event.
    static const PlayerEvent* from(const QEvent* event)
    {
        const auto kind = static_cast<Kind>(event->type());
        return kind >= Kind::Open && kind <= Kind::Error ? dynamic_cast<const PlayerEvent*>(event) : nullptr;
    }
    Kind kind() const { return static_cast<Kind>(type()); }

    /// The stamp of the player's latest request when the event was posted.
    const int stamp;
    /// The stream's state for `Open`, the code for `Error`, the position for `Position`.
    const int value;
};

template <PlayerEvent::Kind kKind>
struct PlayerEventOf : PlayerEvent
{
    explicit PlayerEventOf(int stamp, int value = 0)
        : PlayerEvent(kKind, stamp, value)
    {}
};

using PlayerOpenEvent = PlayerEventOf<PlayerEvent::Kind::Open>;
using PlayerSeekFinishedEvent = PlayerEventOf<PlayerEvent::Kind::SeekFinished>;
using PlayerPositionEvent = PlayerEventOf<PlayerEvent::Kind::Position>;
using PlayerFrameEvent = PlayerEventOf<PlayerEvent::Kind::Frame>;
using PlayerFinishedEvent = PlayerEventOf<PlayerEvent::Kind::Finished>;
using PlayerErrorEvent = PlayerEventOf<PlayerEvent::Kind::Error>;

} // namespace ztcm
