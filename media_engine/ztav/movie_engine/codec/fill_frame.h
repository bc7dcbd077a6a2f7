#pragma once

#include "media_engine/ztav/movie_engine/codec/ffmpeg.h"
#include "media_engine/ztav/movie_engine/records/media_info.h"

namespace ztav {

/// A black picture or one frame of silence.
class FillFrame
{
public:
    enum class Kind { Audio, Video };

    explicit FillFrame(Kind kind)
        : m_kind(kind)
    {}

    /// Makes the frame for that format, or keeps the one made before. Answers 0 or -1.
    int Prepare(const MediaInfo& info);
    /// Paints a picture black again.
    void FillBlack();
    void Release() { m_frame.reset(); }

    /// Null until prepared.
    AVFrame* frame() const { return m_frame.get(); }

private:
    int PreparePicture(const MediaInfo& info);
    int PrepareSilence(const MediaInfo& info);

    Kind m_kind;
    AvPtr<AVFrame> m_frame;
};

} // namespace ztav
