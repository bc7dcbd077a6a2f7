/*
 * Builds the output description from the caller's settings and fixed sound parameters, with the
 * file name deciding whether there are pictures.
 */
#include "media_engine/ztav/movie_engine/jobs/output_format.h"

#include <algorithm>

namespace ztav {

namespace {

bool IsMp3Name(std::string_view path)
{
    constexpr std::string_view kSuffix = ".mp3";
    // The length check keeps the backward comparison inside short names. Only the name's
    // characters are lowered, so the suffix must stay in lower case; "A.MP3" matches.
    return path.size() >= kSuffix.size()
           && std::equal(kSuffix.rbegin(), kSuffix.rend(), path.rbegin(),
                         [](char wanted, char actual) { return wanted == av_tolower(actual); });
}

} // namespace

MediaInfo MakeMovieInfo(std::string_view path, int width, int height, int frameRate, int videoBitRate, int audioBitRate)
{
    MediaInfo info;
    info.hasVideo = !IsMp3Name(path);
    info.width = width;
    info.height = height;
    // A whole number of frames a second as a ratio: 25 becomes 25/1.
    info.frameRate = {frameRate, 1};
    info.bitRate = videoBitRate;

    info.hasAudio = true;
    info.audioBitRate = audioBitRate;
    info.sampleRate = 44100;
    info.channels = 2;
    info.channelLayout = AV_CH_LAYOUT_STEREO;
    info.sampleFormat = AV_SAMPLE_FMT_S16P;
    return info;
}

} // namespace ztav
