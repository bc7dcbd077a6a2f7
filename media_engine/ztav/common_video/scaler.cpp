/*
 * Checks a pair of picture sizes and formats once, then resizes frame after frame between those
 * sizes with libyuv.
 */
#include "media_engine/ztav/common_video/scaler.h"

#include "media_engine/ztav/common_video/yuv_call.h"

#include <libyuv/scale.h>

#include <tuple>

namespace ztav {

int Scaler::Set(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight, VideoType sourceType,
                VideoType targetType, ScaleFilter filter)
{
    const bool planar = sourceType == VideoType::I420 || sourceType == VideoType::IYUV || sourceType == VideoType::YV12;
    // Overwritten before the sizes are stored, so a refused call also disables a scaler that was
    // set before.
    m_set = planar && sourceType == targetType && sourceWidth > 0 && sourceHeight > 0 && targetWidth > 0
            && targetHeight > 0;
    if (!m_set)
        return -1;

    m_sourceWidth = sourceWidth;
    m_sourceHeight = sourceHeight;
    m_targetWidth = targetWidth;
    m_targetHeight = targetHeight;
    m_filter = filter;
    return 0;
}

int Scaler::Scale(const I420VideoFrame& source, I420VideoFrame& target) const
{
    if (source.IsZeroSize())
        return -1;
    if (!m_set)
        return -2;
    // A larger source passes, but only its top left part of the set size is read: set for 640 x
    // 480, a 1280 x 720 frame is cropped.
    if (source.width() < m_sourceWidth || source.height() < m_sourceHeight
        || target.CreateEmptyFrame(m_targetWidth, m_targetHeight) != 0)
        return -1;
    return YuvCall(libyuv::I420Scale, YuvPlanes(source), std::tuple(m_sourceWidth, m_sourceHeight), YuvPlanes(target),
                   std::tuple(m_targetWidth, m_targetHeight, static_cast<libyuv::FilterMode>(m_filter)));
}

} // namespace ztav
