/*
 * Measures how much detail a picture's luma holds and how much it changed since the previous
 * picture. ComputeContentMetrics() sets itself up again when the size changes, runs the spatial
 * pass, then the motion pass if there is an earlier picture, and finally keeps the plane for the
 * next call. Both passes visit the same samples through ForEachSample(). The returned metrics
 * belong to this object: the next call overwrites them, and Release() or a change of size frees
 * them.
 */
#include "media_engine/ztav/modules/video_processing/content_analysis.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace ztav {

namespace {

constexpr int kSmallestSide = 32;

} // namespace

// Gives the visitor the pixel, the frame's stride and the index in a plane without row padding.
// The border lets the visitor read the neighbours on all four sides without leaving the plane. Of
// 100 columns inside the border, 96 are visited.
template <typename Visitor>
void ContentAnalysis::ForEachSample(const I420VideoFrame& frame, Visitor visit) const
{
    const int stride = frame.stride(PlaneType::Y);
    // Whole blocks of 16 columns inside the border.
    const int columns = (m_width - 2 * kBorder) & ~15;
    for (int y = kBorder; y < m_height - kBorder; y += m_rowStep) {
        const std::uint8_t* row = frame.buffer(PlaneType::Y) + y * stride;
        for (int x = kBorder; x < kBorder + columns; ++x)
            visit(row + x, stride, y * m_width + x);
    }
}

const ContentMetrics* ContentAnalysis::ComputeContentMetrics(const I420VideoFrame& frame)
{
    if (frame.IsZeroSize())
        return nullptr;
    if ((frame.width() != m_width || frame.height() != m_height || !m_initialized)
        && !Initialize(frame.width(), frame.height()))
        return nullptr;
    ComputeSpatialMetrics(frame);
    // The kept plane is still all zero on the first frame, so a difference would measure
    // brightness and not motion.
    if (!m_firstFrame)
        ComputeMotionMetrics(frame);
    // Has to follow the motion pass, which still needs the previous picture.
    KeepPlane(frame);
    m_firstFrame = false;
    return m_metrics.get();
}

void ContentAnalysis::Release()
{
    m_previous.clear();
    m_metrics.reset();
    m_width = 0;
    m_height = 0;
    m_firstFrame = true;
    m_initialized = false;
}

bool ContentAnalysis::Initialize(int width, int height)
{
    // Comes first because it zeroes the size; it also marks the next frame as the first.
    Release();
    m_width = width;
    m_height = height;
    // Both sides must reach a limit: 1920 x 1080 visits every fourth row, 704 x 576 every second,
    // but 1280 x 500 visits each one.
    m_rowStep = width >= 1920 && height >= 1080 ? 4 : width >= 704 && height >= 576 ? 2 : 1;
    // A side of exactly 32 is refused too. The object then stays uninitialized, so the next frame
    // tries again.
    if (width <= kSmallestSide || height <= kSmallestSide)
        return false;
    m_previous.assign(static_cast<std::size_t>(width * height), 0);
    m_metrics = std::make_unique<ContentMetrics>();
    m_initialized = true;
    return true;
}

void ContentAnalysis::ComputeSpatialMetrics(const I420VideoFrame& frame)
{
    std::uint64_t both = 0;
    std::uint64_t vertical = 0;
    std::uint64_t horizontal = 0;
    std::uint64_t total = 0;
    // Compares a pixel with the mean of its neighbours, scaled up to stay in integers. A pixel of
    // 100 among four of 90 adds 40, 20 and 20, which the shifts below bring back to 10 each. An
    // even gradient adds nothing.
    ForEachSample(frame, [&](const std::uint8_t* pixel, int stride, int) {
        const int c = pixel[0];
        const int n = pixel[-stride];
        const int s = pixel[stride];
        const int w = pixel[-1];
        const int e = pixel[1];
        both += static_cast<std::uint64_t>(std::abs(4 * c - n - s - w - e));
        vertical += static_cast<std::uint64_t>(std::abs(2 * c - n - s));
        horizontal += static_cast<std::uint64_t>(std::abs(2 * c - w - e));
        total += static_cast<std::uint64_t>(c);
    });
    // Relates the errors to the total brightness; the 1 avoids a division by zero for a black
    // picture.
    const float sum = total ? static_cast<float>(total) : 1.0f;
    m_metrics->spatialPredictionError = static_cast<float>(both >> 2) / sum;
    m_metrics->spatialPredictionErrorVertical = static_cast<float>(vertical >> 1) / sum;
    m_metrics->spatialPredictionErrorHorizontal = static_cast<float>(horizontal >> 1) / sum;
}

void ContentAnalysis::ComputeMotionMetrics(const I420VideoFrame& frame)
{
    std::uint64_t difference = 0;
    std::uint64_t squares = 0;
    std::uint64_t total = 0;
    std::uint64_t pixels = 0;
    ForEachSample(frame, [&](const std::uint8_t* pixel, int, int packedIndex) {
        const int c = pixel[0];
        difference += static_cast<std::uint64_t>(std::abs(c - m_previous[packedIndex]));
        squares += static_cast<std::uint64_t>(c * c);
        total += static_cast<std::uint64_t>(c);
        ++pixels;
    });
    // Set before the early return, so that a still picture does not keep the value of the one
    // before.
    m_metrics->motionMagnitude = 0.0f;
    if (difference == 0 || pixels == 0)
        return;
    const double n = static_cast<double>(pixels);
    const double mean = static_cast<double>(total) / n;
    // The variance, as the mean of the squares less the square of the mean. A mean difference of 6
    // at a variance of 144 gives 6 / 12 = 0.5. A flat picture has no variance to divide by and
    // stays at 0.
    const double contrast = static_cast<double>(squares) / n - mean * mean;
    if (contrast > 0)
        m_metrics->motionMagnitude = static_cast<float>((static_cast<double>(difference) / n) / std::sqrt(contrast));
}

// Copies row by row to drop the padding of the frame's stride, which makes y * m_width + x the
// right index later.
void ContentAnalysis::KeepPlane(const I420VideoFrame& frame)
{
    for (int y = 0; y < m_height; ++y)
        std::memcpy(m_previous.data() + y * m_width, frame.buffer(PlaneType::Y) + y * frame.stride(PlaneType::Y),
                    static_cast<std::size_t>(m_width));
}

} // namespace ztav
