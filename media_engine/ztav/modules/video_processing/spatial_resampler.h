#pragma once

#include "media_engine/ztav/common_video/i420_video_frame.h"
#include "media_engine/ztav/common_video/scaler.h"

#include <cstdint>

namespace ztav {

enum class ResampleMode : std::int32_t { Off = 0, Scale = 1 };

/// Scales frames to the encoder's size once one is set.
class SpatialResampler
{
public:
    /// 0 without storing anything while resampling is off; -3 for a size that is not positive.
    int SetTargetFrameSize(int width, int height);
    void SetInputFrameResampleMode(ResampleMode mode) { m_mode = mode; }
    void Reset();
    /// Scales `in` into `out` with its times: 0, a negative result of the scaler's setup, or -4.
    int ResampleFrame(const I420VideoFrame& in, I420VideoFrame& out);
    int TargetWidth() const { return m_targetWidth; }
    int TargetHeight() const { return m_targetHeight; }
    /// Whether a frame of this size needs scaling.
    bool ApplyResample(int width, int height) const;

private:
    ResampleMode m_mode = ResampleMode::Scale;
    int m_targetWidth = 0;
    int m_targetHeight = 0;
    Scaler m_scaler;
};

} // namespace ztav
