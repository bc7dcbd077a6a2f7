/*
 * Reads the values from a media player that lives only for this call: sizes and rates come from
 * its media info, the duration from the player itself.
 */
#include "editor/packaging/media/media_values.h"

#include "media/media_player.h"

std::optional<MediaValues> MediaValues::of(const QString& path)
{
    ztcm::MediaPlayer player;
    if (!player.open(path))
        return std::nullopt;
    const ztcm::MediaInfo info = player.mediaInfo();
    MediaValues values;
    values.width = info.resolution.width();
    values.height = info.resolution.height();
    values.frameRate = info.videoFrameRate;
    values.videoBitRate = info.videoBitRate;
    values.audioBitRate = info.audioBitRate;
    values.sampleRate = info.audioSampleRate;
    values.duration = player.duration();
    return values;
}
