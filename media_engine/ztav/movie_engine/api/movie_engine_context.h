/*
 * Holds the state one engine's interfaces work on together: the source, the player, the converter
 * and the last error.
 */
#pragma once

#include "media_engine/ztav/movie_engine/movie_converter.h"
#include "media_engine/ztav/movie_engine/playback/av_player.h"
#include "media_engine/ztav/movie_engine/playback/source_holder.h"

#include <atomic>
#include <memory>

namespace ztav {

enum class MovieEngineError { None = 0, ReleasedTooOften = 12001, NoBuffer = 12002 };

/// What the interfaces of one movie engine share.
struct MovieEngineContext
{
    std::atomic<MovieEngineError> lastError{MovieEngineError::None};
    SourceHolder source;
    // Constructed from the source, which must stay declared above it: members are built top down
    // and destroyed bottom up.
    AVPlayer player{source};
    const std::unique_ptr<MovieConverter> converter = MovieConverter::Create();
};

} // namespace ztav
