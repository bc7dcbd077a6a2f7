#pragma once

#include "media_engine/ztav/movie_engine/records/media_info.h"

#include <string_view>

namespace ztav {

/// The description of a movie with stereo sound, or of the sound alone if the name ends in ".mp3".
MediaInfo MakeMovieInfo(std::string_view path, int width, int height, int frameRate, int videoBitRate,
                        int audioBitRate);

} // namespace ztav
