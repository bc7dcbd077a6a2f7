/*
 * Init() runs the shared FFmpeg setup and then answers 0 unconditionally.
 */
#include "media_engine/ztav/movie_engine/movie_primitive.h"

#include "media_engine/ztav/movie_engine/codec/ffmpeg.h"

namespace ztav {

int MoviePrimitive::Init()
{
    InitFfmpeg();
    return 0;
}

} // namespace ztav
