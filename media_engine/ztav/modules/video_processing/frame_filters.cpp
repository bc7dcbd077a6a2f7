/*
 * Changes pixels from the current picture alone, with nothing carried from one frame to the next.
 * Colour enhancement, brightening and edge enhancement rewrite a frame in place, the first on
 * chroma and the other two on luma. Sharpening and contrast work on a bare plane and write to a
 * target laid out with the same stride. Results that could leave the 8-bit range are clamped.
 */
#include "media_engine/ztav/modules/video_processing/video_processing_module.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

// The module's filters without state.

namespace ztav {

namespace {

std::uint8_t Clamp255(int value)
{
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

/// Entry [a][b] is the new value of a chroma component a whose partner is b. Components near neutral or near the
/// ends stay; the others move away from neutral by up to 8 levels, the most when the partner is neutral. The table's
/// neutral is 127, onto which 128 folds.
using ColorTable = std::array<std::array<std::uint8_t, 256>, 256>;

// Built on the first call and shared by later ones. The two ramps fade the push out toward neutral
// and toward the fixed ends, so no visible step arises there. For a = 135 and b = 192, shape and
// partner are both 0.5, the push is 8 * 0.25 + 0.5 cut to 2, and the entry is 137.
const ColorTable& ColorEnhancementTable()
{
    static const ColorTable table = [] {
        constexpr int kNeutral = 127;
        constexpr int kFixedLow = 57;
        constexpr int kFixedHigh = 197;
        constexpr double kMaxPush = 8.0;
        constexpr double kRamp = 16.0;
        ColorTable result{};
        for (int a = 0; a < 256; ++a) {
            for (int b = 0; b < 256; ++b) {
                int value = a;
                if (a == kNeutral + 1) {
                    value = kNeutral;
                } else if (a > kFixedLow && a < kFixedHigh && a != kNeutral) {
                    const int fromNeutral = std::abs(a - kNeutral);
                    const int fromEnd = a < kNeutral ? a - kFixedLow : kFixedHigh - a;
                    const double shape = std::min(1.0, fromNeutral / kRamp) * std::min(1.0, fromEnd / kRamp);
                    const double partner = std::max(0.0, 1.0 - std::abs(b - 128) / 128.0);
                    const int push = static_cast<int>(kMaxPush * shape * partner + 0.5);
                    value = a < kNeutral ? a - push : a + push;
                }
                result[a][b] = static_cast<std::uint8_t>(value);
            }
        }
        return result;
    }();
    return table;
}

} // namespace

int VideoProcessingModule::ColorEnhancement(I420VideoFrame& frame)
{
    if (frame.IsZeroSize() || frame.width() == 0 || frame.height() == 0)
        return kError;
    const ColorTable& table = ColorEnhancementTable();
    const int width = ChromaSize(frame.width());
    std::uint8_t* u = frame.buffer(PlaneType::U);
    std::uint8_t* v = frame.buffer(PlaneType::V);
    for (int y = 0; y < ChromaSize(frame.height()); ++y) {
        std::uint8_t* uRow = u + y * frame.stride(PlaneType::U);
        std::uint8_t* vRow = v + y * frame.stride(PlaneType::V);
        for (int x = 0; x < width; ++x) {
            // Both lookups need the old pair: V is read before it changes, but U is already
            // overwritten when V's turn comes, so its old value is kept.
            const std::uint8_t oldU = uRow[x];
            uRow[x] = table[oldU][vRow[x]];
            vRow[x] = table[vRow[x]][oldU];
        }
    }
    return kOk;
}

int VideoProcessingModule::Brighten(I420VideoFrame& frame, int delta)
{
    if (frame.IsZeroSize() || frame.width() < 1 || frame.height() < 1)
        return kBadParameter;
    // One clamped entry per luma value saves clamping at every pixel: with a delta of 40, luma 100
    // becomes 140 and 230 becomes 255.
    std::uint8_t map[256];
    for (int i = 0; i < 256; ++i)
        map[i] = Clamp255(i + delta);
    for (int y = 0; y < frame.height(); ++y) {
        std::uint8_t* row = frame.buffer(PlaneType::Y) + y * frame.stride(PlaneType::Y);
        for (int x = 0; x < frame.width(); ++x)
            row[x] = map[row[x]];
    }
    return kOk;
}

void VideoProcessingModule::EnhanceEdges(I420VideoFrame& frame)
{
    constexpr int kEdgeThreshold = 30;
    const int width = frame.width();
    const int height = frame.height();
    if (frame.IsZeroSize() || width < 3 || height < 3)
        return;
    std::uint8_t* luma = frame.buffer(PlaneType::Y);
    const int stride = frame.stride(PlaneType::Y);
    // Blurred from the original picture before any pixel changes.
    std::vector<std::uint8_t> blurred(static_cast<std::size_t>(width * height));
    // The weights 1, 2 and 4 add up to 16. The outermost pixels lack neighbours, so they are
    // skipped in both passes and their zero entries in the blurred copy go unread.
    for (int y = 1; y < height - 1; ++y) {
        for (int x = 1; x < width - 1; ++x) {
            const std::uint8_t* c = luma + y * stride + x;
            const int sum = c[-stride - 1] + 2 * c[-stride] + c[-stride + 1] + 2 * c[-1] + 4 * c[0] + 2 * c[1]
                            + c[stride - 1] + 2 * c[stride] + c[stride + 1];
            blurred[y * width + x] = static_cast<std::uint8_t>(sum / 16);
        }
    }
    for (int y = 1; y < height - 1; ++y) {
        for (int x = 1; x < width - 1; ++x) {
            std::uint8_t& pixel = luma[y * stride + x];
            // Moves a pixel further from its surroundings by half the difference. A pixel of 200
            // amid 120 blurs to 140, differs by 60 and becomes 230; differences up to 30 stay,
            // which spares faint noise.
            const int difference = pixel - blurred[y * width + x];
            if (difference > kEdgeThreshold || difference < -kEdgeThreshold)
                pixel = Clamp255(pixel + difference / 2);
        }
    }
}

// Filters the full stride as picture width, so the target needs stride * height bytes. It must not
// overlap the plane, because later pixels still read their unfiltered neighbours.
void VideoProcessingModule::SharpenLaplacian(const std::uint8_t* plane, int stride, int height, std::uint8_t* target)
{
    constexpr int kLaplacianThreshold = 400;
    const int width = stride;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* c = plane + y * stride + x;
            std::uint8_t& out = target[y * stride + x];
            if (y == 0 || x == 0 || y == height - 1 || x == width - 1) {
                out = *c;
                continue;
            }
            const int neighbours =
                c[-stride - 1] + c[-stride] + c[-stride + 1] + c[-1] + c[1] + c[stride - 1] + c[stride] + c[stride + 1];
            // Eight times the pixel less its neighbours, so the threshold of 400 means an average
            // difference above 50. A pixel of 150 amid 90 gives 480, and 150 + 240 clamps to 255.
            const int laplacian = 8 * c[0] - neighbours;
            out = std::abs(laplacian) > kLaplacianThreshold ? Clamp255(c[0] + laplacian / 2) : c[0];
        }
    }
}

void VideoProcessingModule::AdjustContrast(const std::uint8_t* plane, int stride, int width, int height, int level,
                                           std::uint8_t* target)
{
    if (width <= 0 || height <= 0)
        return;
    // The mean is complete before the first write, and each output depends on its own input pixel
    // besides, so the target may be the plane itself.
    std::int64_t sum = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            sum += plane[y * stride + x];
    }
    const int mean = static_cast<int>(sum / (static_cast<std::int64_t>(width) * height));
    // Level 255 would divide by 0; it acts as 254.
    level = std::clamp(level, -255, 254);
    // The factor scales the distance from the mean in 1/255. Level -255 flattens the picture to
    // its mean and 0 leaves it alone. Level 128 gives 65025 / 127 - 255 = 257, about twice the
    // contrast: with a mean of 100, 150 becomes 200.
    const int factor = level < 1 ? level : 65025 / (255 - level) - 255;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int c = plane[y * stride + x];
            target[y * stride + x] = Clamp255(c + (c - mean) * factor / 255);
        }
    }
}

} // namespace ztav
