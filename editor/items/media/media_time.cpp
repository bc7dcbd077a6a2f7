/*
 * Formats whole seconds, dropping the rest: 125900 gives 02:05, while 0 and an unknown -1 give
 * 00:01.
 */
#include "editor/items/media/media_time.h"

namespace media_time {

QString remainingText(qint64 ms)
{
    constexpr qint64 kMsPerSecond = 1000;
    const qint64 seconds = ms <= kMsPerSecond ? 1 : ms / kMsPerSecond;
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QChar('0')).arg(seconds % 60, 2, 10, QChar('0'));
}

} // namespace media_time
