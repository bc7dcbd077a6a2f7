/*
 * Classifies frames by their luma and counts how many dark or bright ones follow each other.
 * ProcessFrame() settles clear cases from the histogram and the mean, and computes the deviation
 * and percentiles just for the rest. The two counters carry the verdict from frame to frame; a
 * rejected frame leaves them unchanged. The statistics must come from the same frame, because
 * their subsampling steps are used to walk its pixels.
 */
#include "media_engine/ztav/modules/video_processing/brightness_detection.h"

#include "media_engine/ztav/modules/video_processing/video_processing_module.h"

#include <cmath>

namespace ztav {

namespace {

// The counters must exceed this: counts 1 and 2 still report normal, and 3 reports the warning.
constexpr int kFramesInARow = 2;

// The initial values remain when level 0 alone reaches a share. If half the pixels are 0, the
// median stays at 140.
struct Percentiles
{
    int low = 0;      ///< 5th
    int median = 140; ///< 50th
    int high = 255;   ///< 95th
};

// Each result is the last level at which the running count is still below its share. With 4 pixels
// at level 10, 60 at 50 and 36 at 200, the results are 49, 49 and 199.
Percentiles Walk(const FrameStats& stats)
{
    Percentiles result;
    const float pixels = static_cast<float>(stats.numPixels);
    std::uint32_t running = 0;
    for (int value = 0; value < FrameStats::kLevels; ++value) {
        running += stats.histogram[value];
        if (running < 0.05f * pixels)
            result.low = value;
        if (running < 0.5f * pixels)
            result.median = value;
        if (running < 0.95f * pixels)
            result.high = value;
        else
            break;
    }
    return result;
}

// Divides by the sample count of the statistics, so it has to step over the same grid; a shift of
// 2 visits every fourth column.
float Deviation(const I420VideoFrame& frame, const FrameStats& stats)
{
    const int stepX = 1 << stats.subSamplingWidth;
    const int stepY = 1 << stats.subSamplingHeight;
    const std::uint8_t* luma = frame.buffer(PlaneType::Y);
    const int stride = frame.stride(PlaneType::Y);
    double squares = 0;
    for (int y = 0; y < frame.height(); y += stepY) {
        for (int x = 0; x < frame.width(); x += stepX) {
            const double d = static_cast<double>(luma[y * stride + x]) - stats.mean;
            squares += d * d;
        }
    }
    return static_cast<float>(std::sqrt(squares / stats.numPixels));
}

std::uint32_t Share(const FrameStats& stats, int first, int last)
{
    std::uint32_t count = 0;
    for (int value = first; value <= last; ++value)
        count += stats.histogram[value];
    return count;
}

} // namespace

void BrightnessDetection::Reset()
{
    m_brightFrames = 0;
    m_darkFrames = 0;
}

int BrightnessDetection::ProcessFrame(const I420VideoFrame& frame, const FrameStats& stats)
{
    if (frame.IsZeroSize() || !VideoProcessingModule::ValidFrameStats(stats))
        return -3;
    const float pixels = static_cast<float>(stats.numPixels);
    const float lowShare = static_cast<float>(Share(stats, 0, 19)) / pixels;
    const float highShare = static_cast<float>(Share(stats, 230, 255)) / pixels;

    // Tested before the mean, which can hide glare: half the pixels at 240 and half at 40 average
    // 140 and would pass as normal.
    if (highShare >= 0.4f) {
        ++m_brightFrames;
        m_darkFrames = 0;
    } else if (stats.mean >= 90 && stats.mean <= 170) {
        // A mean in the middle range ends both runs.
        Reset();
        return 0;
    } else {
        const float deviation = Deviation(frame, stats);
        const Percentiles p = Walk(stats);
        // Low contrast and a dark 5th percentile are both required, plus one of the four further
        // signs.
        const bool dark =
            deviation < 55 && p.low < 50 && (p.median < 60 || lowShare > 0.2f || p.high < 130 || stats.mean < 80);
        const bool bright = deviation < 52 && p.high > 200 && p.median > 160
                            && (p.median > 185 || highShare > 0.25f || p.low > 140 || stats.mean > 185);
        m_darkFrames = dark ? m_darkFrames + 1 : 0;
        m_brightFrames = bright ? m_brightFrames + 1 : 0;
    }
    if (m_darkFrames > kFramesInARow)
        return 1;
    if (m_brightFrames > kFramesInARow)
        return 2;
    return 0;
}

} // namespace ztav
