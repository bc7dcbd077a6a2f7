#pragma once

#include <QMetaType>

namespace ztcp {

enum class PlayState { Running = 0, Paused = 1, Stopped = 2 };

/// Why the playback position changed.
enum class TimeChangeReason { Advance = 0, Seek = 1 };

} // namespace ztcp

Q_DECLARE_METATYPE(ztcp::PlayState)
Q_DECLARE_METATYPE(ztcp::TimeChangeReason)
