#pragma once

#include "media_engine/ztav/common_video/i420_video_frame.h"
#include "media_engine/ztav/common_video/video_types.h"

#include <memory>

namespace ztav {

enum class ScaleFilter { None = 0, Linear = 1, Bilinear = 2, Box = 3 };

/// Scales I420 frames from one fixed size to another.
class Scaler
{
public:
    static std::unique_ptr<Scaler> Create() { return std::make_unique<Scaler>(); }

    /// Both types must be the same member of the I420 family. After a failure (-1) the scaler is unset.
    int Set(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight, VideoType sourceType,
            VideoType targetType, ScaleFilter filter);

    /// Recreates `target`, which clears its times. Answers -1 for a source that is empty or smaller than the set
    /// size, and -2 while the scaler is unset.
    int Scale(const I420VideoFrame& source, I420VideoFrame& target) const;

private:
    ScaleFilter m_filter = ScaleFilter::Box;
    int m_sourceWidth = 0;
    int m_sourceHeight = 0;
    int m_targetWidth = 0;
    int m_targetHeight = 0;
    bool m_set = false;
};

} // namespace ztav
