/*
 * Gathers luma statistics on a grid that gets coarser as frames grow. Other processing, such as
 * deflickering, takes the filled record and relies on a pixel count of 0 meaning that it holds
 * nothing usable.
 */
#include "media_engine/ztav/modules/video_processing/video_processing_module.h"

#include "media_engine/ztav/system_wrappers/log_message.h"

namespace ztav {

namespace {

/// Sampling every 2^n-th pixel from these sizes on, so that large frames cost no more than small ones.
std::uint8_t SubSamplingExponent(int pixels)
{
    if (pixels < 25344)
        return 0;
    if (pixels < 101376)
        return 1;
    if (pixels < 307200)
        return 2;
    return 3;
}

} // namespace

int VideoProcessingModule::GetFrameStats(FrameStats* stats, const I420VideoFrame& frame)
{
    if (frame.IsZeroSize()) {
        ZTAV_LOG(Error) << "Zero size frame.";
        return kBadParameter;
    }
    // The histogram and the sum are added to below, so values left from an earlier frame would mix
    // in.
    ClearFrameStats(stats);
    const int width = frame.width();
    const int height = frame.height();
    const std::uint8_t exponent = SubSamplingExponent(width * height);
    stats->subSamplingWidth = exponent;
    stats->subSamplingHeight = exponent;
    const std::uint8_t* luma = frame.buffer(PlaneType::Y);
    const int stride = frame.stride(PlaneType::Y);
    for (int y = 0; y < height; y += 1 << exponent) {
        for (int x = 0; x < width; x += 1 << exponent) {
            const std::uint8_t value = luma[y * stride + x];
            ++stats->histogram[value];
            stats->sum += value;
        }
    }
    // Both directions are thinned, hence twice the exponent: 640x480 has exponent 3 and gives
    // 307200 >> 6 = 4800.
    stats->numPixels = static_cast<std::uint32_t>(width * height) >> (2 * exponent);
    stats->mean = stats->numPixels ? stats->sum / stats->numPixels : 0;
    return 0;
}

// Guards later divisions by the pixel count, such as the mean that Deflickering computes.
bool VideoProcessingModule::ValidFrameStats(const FrameStats& stats)
{
    if (stats.numPixels == 0) {
        ZTAV_LOG(Warning) << "Invalid frame stats.";
        return false;
    }
    return true;
}

void VideoProcessingModule::ClearFrameStats(FrameStats* stats)
{
    *stats = FrameStats{};
}

} // namespace ztav
