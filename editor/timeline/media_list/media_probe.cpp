#include "editor/timeline/media_list/media_probe.h"

#include "media/media_player.h"

#include <limits>

namespace media_probe {

qint64 knownDuration(qint64 reported)
{
    // The media layer answers the largest int for a medium that states no length.
    if (reported <= 0 || reported >= std::numeric_limits<int>::max())
        return 0;
    return reported;
}

qint64 knownDuration(const QString& file)
{
    ztcm::MediaPlayer player;
    if (!player.open(file, {}, {}, 0, ztcm::kToMediaEnd, ztcm::kSeekToleranceMs))
        return 0;
    const qint64 duration = knownDuration(player.duration());
    player.stop();
    return duration;
}

} // namespace media_probe
