#pragma once

namespace ztcm {

/// A stream's notification on its way to the GUI thread.
struct PlayerEvent
{
    enum class Kind { Open, SeekFinished, Position, Frame, Finished, Error };

    Kind kind;
    /// The stamp of the player's latest request when the event was posted.
    int stamp;
    /// The stream's state for `Open`, the code for `Error`, the position for `Position`.
    int value;
};

} // namespace ztcm
