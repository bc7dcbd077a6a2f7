#pragma once

#include "model/owning_list.h"

#include <cstdint>
#include <memory>

namespace ztc {

/// A moment at which a page's narration pauses, so that the learner can act.
struct Timer
{
    int mediaIndex = 0; ///< The media slice that the timer belongs to.
    /// Milliseconds: from the start of the slice in the editor, on the page's time line once published.
    std::int64_t start = 0;
    int duration = 0;         ///< Milliseconds of pause, when `autoPlaying`.
    bool autoPlaying = false; ///< Playback goes on by itself.
};

/// A page's timers, in the order that the caller gives them.
class TimerManager : public OwningList<Timer>
{
public:
    using OwningList::Add;
    Timer* Add(const Timer& timer) { return Add(std::make_unique<Timer>(timer)); }

    /// Appends when there is no timer at `index`.
    Timer* Insert(int index, const Timer& timer) { return OwningList::Insert(index, std::make_unique<Timer>(timer)); }

    /// The index of the first timer that starts exactly at `time`, or -1.
    int IndexOf(std::int64_t time) const
    {
        return FindIndex([time](const Timer& timer) { return timer.start == time; });
    }
};

} // namespace ztc
