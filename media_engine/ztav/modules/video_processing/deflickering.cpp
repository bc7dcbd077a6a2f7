/*
 * Finds and removes lighting flicker in luma. Each accepted frame first adds its mean and
 * timestamp to a sliding buffer, which yields the frame rate and the beat of the means. When that
 * beat fits mains lighting, the frame's luma quantiles join a history, and a 256-entry map built
 * from that history rewrites the luma in place. The buffer must be updated before detection, and
 * the measured frame rate also decides how much history the remapping reads.
 */
#include "media_engine/ztav/modules/video_processing/deflickering.h"

#include "media_engine/ztav/modules/video_processing/video_processing_module.h"
#include "media_engine/ztav/system_wrappers/log_message.h"
#include "media_engine/ztav/system_wrappers/sort.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace ztav {

namespace {

// The quantiles of evenly spread luma, such as 13 for 5% and 128 for 50%; Reset() fills the
// history with them.
constexpr std::uint8_t kUniformQuantiles[Deflickering::kQuantiles] = {0,   13,  26,  51,  76,  102, 128,
                                                                      153, 179, 204, 229, 242, 247, 255};
/// Of the inner quantiles, in 1/2048.
constexpr int kProbabilities[Deflickering::kQuantiles - 2] = {102,  205,  410,  614,  819,  1024,
                                                              1229, 1434, 1638, 1843, 1946, 1987};
constexpr int kSubsampleRows = 8;
constexpr int kMaxSubsample = 1 << 21;
/// 90 kHz ticks in 1/16 seconds, and the same over 31 frame intervals.
constexpr std::uint32_t kTicksPerSecond16 = 90000 * 16;
constexpr std::uint32_t kTicksOver31Frames16 = 31 * kTicksPerSecond16;
/// In 1/16 luma: frame means within this of the average count as neither above nor below it.
constexpr int kDeadZone = 160;
/// In 1/16 Hz: 2 Hz, the slowest beat detected, and the two mains rates with their tolerance.
constexpr std::uint32_t kMinFrequency = 32;
constexpr std::uint32_t kMains100 = 1600;
constexpr std::uint32_t kMains120 = 1920;
constexpr std::uint32_t kMainsTolerance = 39;

bool NearMains(std::int64_t frequency)
{
    return std::abs(frequency - kMains100) <= kMainsTolerance || std::abs(frequency - kMains120) <= kMainsTolerance;
}

} // namespace

Deflickering::Deflickering()
{
    Reset();
}

// Zeroed timestamps mark empty slots, which is how PreDetection() and Detect() recognise a buffer
// that is still filling.
void Deflickering::Reset()
{
    m_meanBufferLength = 0;
    std::fill(std::begin(m_means), std::end(m_means), 0);
    std::fill(std::begin(m_timestamps), std::end(m_timestamps), 0u);
    m_framerate = 0;
    for (auto& row : m_history)
        std::copy(std::begin(kUniformQuantiles), std::end(kUniformQuantiles), row);
}

int Deflickering::ProcessFrame(I420VideoFrame& frame, FrameStats* stats)
{
    if (frame.IsZeroSize())
        return -1;
    if (frame.height() < 2) {
        ZTAV_LOG(Error) << "Invalid frame size.";
        return -1;
    }
    if (!stats || !VideoProcessingModule::ValidFrameStats(*stats))
        return -1;

    // Runs for frames without flicker too, since a beat shows only in an unbroken run of means.
    PreDetection(frame.timestamp(), *stats);
    if (Detect() != Detection::Flicker)
        return 0;

    std::uint8_t quantiles[kQuantiles];
    if (QuantilesOf(frame, quantiles) < 0)
        return -1;
    // The statistics describe the luma before remapping, so they are cleared afterwards; the
    // caller must compute them anew, as ProcessFrame() refuses cleared ones.
    Remap(frame, quantiles);
    *stats = FrameStats{};
    return 0;
}

void Deflickering::PreDetection(std::uint32_t timestamp, const FrameStats& stats)
{
    const std::int32_t mean = static_cast<std::int32_t>((static_cast<std::uint64_t>(stats.sum) * 16) / stats.numPixels);
    std::memmove(m_means + 1, m_means, sizeof m_means - sizeof m_means[0]);
    std::memmove(m_timestamps + 1, m_timestamps, sizeof m_timestamps - sizeof m_timestamps[0]);
    m_means[0] = mean;
    m_timestamps[0] = timestamp;

    // Unsigned differences survive the wrap of the 32-bit clock; two equal timestamps leave no rate.
    const auto rateOver = [this](int index, std::uint32_t ticks16) -> std::uint32_t {
        const std::uint32_t span = m_timestamps[0] - m_timestamps[index];
        return span ? ticks16 / span : 0;
    };
    // A first estimate in 1/16 Hz: at 3000 ticks a frame, the full buffer spans 93000 ticks and
    // gives 44640000 / 93000 = 480.
    std::uint32_t rate = 0;
    if (m_timestamps[kMeanBufferLength - 1] != 0)
        rate = rateOver(kMeanBufferLength - 1, kTicksOver31Frames16);
    else if (m_timestamps[1] != 0)
        rate = rateOver(1, kTicksPerSecond16);

    // One second of frames, so 480 gives 30 entries. A length of 0 makes Detect() answer
    // Unreliable, and the stored rate keeps its former value.
    const int length = rate == 0 ? 1 : static_cast<int>(rate / 16);
    if (length == 0 || length >= kMeanBufferLength) {
        m_meanBufferLength = 0;
        return;
    }
    m_meanBufferLength = length;
    if (length != 1 && m_timestamps[length - 1] != 0)
        rate = rateOver(length - 1, static_cast<std::uint32_t>(length - 1) * kTicksPerSecond16);
    else if (m_timestamps[1] != 0)
        rate = rateOver(1, kTicksPerSecond16);
    m_framerate = rate;
}

Deflickering::Detection Deflickering::Detect() const
{
    const int length = m_meanBufferLength;
    // Until the buffer holds as many frames as the rate asks for, the empty entries would read as a beat.
    if (length < 2 || m_timestamps[length - 1] == 0)
        return Detection::Unreliable;
    std::int64_t total = 0;
    for (int i = 0; i < length; ++i)
        total += m_means[i];
    const std::int64_t average = (total + length / 2) / length;
    const auto side = [average](std::int32_t mean) {
        return mean >= average + kDeadZone ? 1 : mean <= average - kDeadZone ? -1 : 0;
    };
    // Counting starts from the newest mean's side. If that mean is in the dead zone, the start is
    // flipped, so the first mean outside the zone counts as a crossing.
    int last = 0;
    for (int i = 0; i < length && last == 0; ++i)
        last = side(m_means[i]);
    if (side(m_means[0]) == 0)
        last = -last;
    int crossings = 0;
    for (int i = 0; i < length; ++i) {
        const int state = side(m_means[i]);
        if (state != 0 && state != last) {
            ++crossings;
            last = state;
        }
    }
    const std::uint32_t span = m_timestamps[0] - m_timestamps[length - 1];
    if (span == 0 || m_framerate == 0)
        return Detection::Unreliable;
    // Two crossings make a cycle, hence 90000 * 16 / 2 = 720000. Twenty crossings over 29
    // intervals of 3000 ticks give 14400000 / 87000 = 165, about 10 Hz.
    const std::uint32_t frequency = static_cast<std::uint32_t>(crossings) * 720000u / span;
    if (frequency <= kMinFrequency)
        return Detection::Unreliable;

    // The beat is the flicker folded about multiples of the frame rate: unfold it into the mains range.
    std::int64_t folded = frequency;
    // A beat f can stem from rate - f, rate + f, 2 * rate - f and so on. With f = 165 and rate =
    // 480 the walk visits 315, 645, 795, 1125, 1275 and 1605, which is within 39 of 1600 and so
    // counts as flicker.
    const std::int64_t rate = m_framerate;
    // Each pair of steps adds the frame rate, so the walk ends.
    for (bool addGap = true; !NearMains(folded); addGap = !addGap) {
        if (folded > kMains120 + kMainsTolerance)
            return Detection::NoFlicker;
        folded += addGap ? rate - 2 * static_cast<std::int64_t>(frequency) : 2 * static_cast<std::int64_t>(frequency);
    }
    return Detection::Flicker;
}

// Sorts every eighth row, copied without stride padding, so that a quantile is a plain index.
// 640x480 gives 38400 samples with the median at entry 19200. Probabilities below 2048 keep the
// index in range.
int Deflickering::QuantilesOf(const I420VideoFrame& frame, std::uint8_t* quantiles)
{
    const int width = frame.width();
    const int rows = (frame.height() - 1) / kSubsampleRows + 1;
    const std::int64_t count = static_cast<std::int64_t>(width) * rows;
    if (count >= kMaxSubsample) {
        ZTAV_LOG(Error) << "Subsampled number of pixels too large.";
        return -1;
    }
    std::vector<std::uint8_t> sorted(static_cast<std::size_t>(count));
    const std::uint8_t* luma = frame.buffer(PlaneType::Y);
    for (int row = 0; row < rows; ++row)
        std::memcpy(sorted.data() + row * width, luma + row * kSubsampleRows * frame.stride(PlaneType::Y),
                    static_cast<std::size_t>(width));
    Sort(sorted.data(), static_cast<std::uint32_t>(count), SortType::UInt8);
    quantiles[0] = 0;
    quantiles[kQuantiles - 1] = 255;
    for (int i = 1; i < kQuantiles - 1; ++i)
        quantiles[i] = sorted[static_cast<std::size_t>((count * kProbabilities[i - 1]) >> 11)];
    return 0;
}

void Deflickering::Remap(I420VideoFrame& frame, const std::uint8_t* quantiles)
{
    // Only flickering frames add a row, so uniform rows from Reset() remain until 15 have been
    // added. The newest row is part of the range below even at the lowest rate.
    std::memmove(m_history[1], m_history[0], sizeof m_history - sizeof m_history[0]);
    std::memcpy(m_history[0], quantiles, kQuantiles);

    // Half a second of frames sets the range each quantile may move in.
    const int memory = std::min<int>(static_cast<int>((m_framerate + 32) / 32), kFrameHistory);
    int target[kQuantiles];
    for (int i = 0; i < kQuantiles; ++i) {
        int highest = 0;
        int lowest = 255;
        for (int row = 0; row < memory; ++row) {
            highest = std::max<int>(highest, m_history[row][i]);
            lowest = std::min<int>(lowest, m_history[row][i]);
        }
        // In 1/128 luma: the dark quantiles follow a blend of their extremes, weighted ever more to the highest.
        constexpr int kDarkQuantiles = 8;
        if (i < kDarkQuantiles) {
            // The weight grows from 1/2 to 15/16. For i = 2 it is 20480 / 32768, so extremes 40
            // and 24 give 4352, which is luma 34.
            const int weight = 16384 + 2048 * i;
            target[i] = (weight * highest + (32768 - weight) * lowest) / 256;
        } else {
            target[i] = highest * 128;
        }
    }

    std::uint8_t map[256];
    // Joins the targets with straight lines. Quantiles 50 and 60 with targets 6400 and 8320 give a
    // step of 192, so luma 55 becomes (7360 + 64) / 128 = 58.
    for (int i = 1; i < kQuantiles; ++i) {
        const int span = quantiles[i] - quantiles[i - 1];
        const int step = span ? (target[i] - target[i - 1]) / span : 0;
        int value = target[i - 1];
        // Both ends are written, so neighbouring pieces share an entry and the later one wins.
        // Equal quantiles write one entry with step 0.
        for (int v = quantiles[i - 1]; v <= quantiles[i]; ++v, value += step)
            map[v] = static_cast<std::uint8_t>(std::clamp((value + 64) / 128, 0, 255));
    }

    std::uint8_t* luma = frame.buffer(PlaneType::Y);
    const int stride = frame.stride(PlaneType::Y);
    for (int y = 0; y < frame.height(); ++y) {
        std::uint8_t* row = luma + y * stride;
        for (int x = 0; x < frame.width(); ++x)
            row[x] = map[row[x]];
    }
}

} // namespace ztav
