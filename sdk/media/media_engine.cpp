/*
 * Starts and ends the engine through the shared StreamPlayerWrapper; the string arguments are
 * ignored.
 */
#include "media/media_engine.h"

#include "sdk/media/stream_player_wrapper.h"

namespace ztcm {

bool MediaEngine::init(const QString&)
{
    return StreamPlayerWrapper::instance()->init();
}

void MediaEngine::setTrackFile(const QString&) {}

void MediaEngine::uninit()
{
    StreamPlayerWrapper::instance()->uninit();
}

} // namespace ztcm
