#pragma once

#include <QString>

namespace media_time {

/// The "mm:ss" that the player widgets show for the time left. A second is the least they show, and minutes are not
/// capped.
QString remainingText(qint64 ms);

} // namespace media_time
