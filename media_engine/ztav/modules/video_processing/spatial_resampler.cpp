/*
 * Keeps a target size and scales frames that differ from it. Callers ask ApplyResample() first,
 * then call ResampleFrame().
 */
#include "media_engine/ztav/modules/video_processing/spatial_resampler.h"

namespace ztav {

int SpatialResampler::SetTargetFrameSize(int width, int height)
{
    if (m_mode == ResampleMode::Off)
        return 0;
    if (width <= 0 || height <= 0)
        return -3;
    m_targetWidth = width;
    m_targetHeight = height;
    return 0;
}

void SpatialResampler::Reset()
{
    // Turns scaling back on as well, though it stays idle until a size is set.
    m_mode = ResampleMode::Scale;
    m_targetWidth = 0;
    m_targetHeight = 0;
}

int SpatialResampler::ResampleFrame(const I420VideoFrame& in, I420VideoFrame& out)
{
    // The output is left untouched here although the result is 0, so it must not be taken for a
    // scaled frame.
    if (m_mode == ResampleMode::Off || (in.width() == m_targetWidth && in.height() == m_targetHeight))
        return 0;
    const int set = m_scaler.Set(in.width(), in.height(), m_targetWidth, m_targetHeight, VideoType::I420,
                                 VideoType::I420, ScaleFilter::Box);
    if (set < 0)
        return set;
    const int scaled = m_scaler.Scale(in, out);
    out.set_timestamp(in.timestamp());
    out.set_render_time_ms(in.render_time_ms());
    return scaled == 0 ? 0 : -4;
}

bool SpatialResampler::ApplyResample(int width, int height) const
{
    // A zero size means that no target has been set.
    return m_targetWidth != 0 && m_targetHeight != 0 && (width != m_targetWidth || height != m_targetHeight)
           && m_mode != ResampleMode::Off;
}

} // namespace ztav
