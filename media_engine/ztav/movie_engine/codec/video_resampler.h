#pragma once

#include "media_engine/ztav/movie_engine/codec/ffmpeg.h"
#include "media_engine/ztav/movie_engine/codec/fill_frame.h"
#include "media_engine/ztav/movie_engine/codec/picture_converter.h"
#include "media_engine/ztav/movie_engine/records/media_info.h"

namespace ztav {

/// Fits pictures into the output size without distortion, between black bars.
class VideoResampler
{
public:
    struct Rect
    {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
    };

    /// Where a picture goes in an output of even size.
    static Rect Fit(int width, int height, int outputWidth, int outputHeight);

    /// Changes nothing while ready; Release() first. Answers 0 or -1.
    int Init(const MediaInfo& input, const MediaInfo& output);
    int Release();

    /// Fits the picture by its own size, whatever the input's was. The result is `picture` itself if that needs no
    /// change, otherwise valid until the next call. Null on failure.
    AVFrame* Scale(AVFrame& picture);

private:
    PictureConverter m_converter;
    FillFrame m_canvas{FillFrame::Kind::Video};
    MediaInfo m_output;
    bool m_ready = false;
};

} // namespace ztav
