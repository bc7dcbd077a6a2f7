#pragma once

#include "media_engine/ztav/common_video/i420_video_frame.h"
#include "media_engine/ztav/modules/video_processing/frame_stats.h"

#include <cstdint>

namespace ztav {

/// Warns of a picture that stays too dark or too bright for three frames in a row.
class BrightnessDetection
{
public:
    void ChangeUniqueId(int32_t id) { m_id = id; }
    void Reset();
    /// 0 normal, 1 dark, 2 bright, or -3 for a zero-size frame or invalid statistics.
    int ProcessFrame(const I420VideoFrame& frame, const FrameStats& stats);

private:
    int32_t m_id = 0;
    int m_brightFrames = 0;
    int m_darkFrames = 0;
};

} // namespace ztav
