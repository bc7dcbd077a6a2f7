#pragma once

#include "media_engine/ztav/movie_engine/codec/ffmpeg.h"

#include <array>

namespace ztav {

/// Brings decoded pictures of any size, pixel format and range to planar YUV 4:2:0 in video range.
class PictureConverter
{
public:
    /// Whether the picture has that form at this size already.
    static bool Matches(const AVFrame& picture, int width, int height);

    /// `picture` itself if it matches, otherwise a frame that is valid until the next call. Null on failure.
    const AVFrame* Convert(const AVFrame& picture, int width, int height);

private:
    using Setup = std::array<int, 6>;

    bool Prepare(const AVFrame& picture, int width, int height);

    Setup m_setup{};
    AvPtr<SwsContext> m_context;
    AvPtr<AVFrame> m_result;
};

} // namespace ztav
