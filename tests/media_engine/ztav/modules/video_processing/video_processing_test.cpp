/*
 * Feeds synthetic I420 frames through the video filters and checks pixels, return codes and
 * statistics against values worked out by hand. FillFlat and FillRamp build the pictures, often
 * with padded rows, so that code confusing width with stride touches the wrong bytes. Brightness
 * detection and deflickering take statistics measured beforehand from the same frame, and these
 * must be measured again for each new picture. Their history lives in the module, so the order of
 * calls within a test matters. Time comes from frame timestamps or a clock value passed in, so
 * nothing here waits.
 */
#include "media_engine/ztav/modules/video_processing/video_processing_module.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

namespace ztav {
namespace {

using Module = VideoProcessingModule;

/// A frame of one luma value, its rows padded beyond the width as a camera's are.
void FillFlat(I420VideoFrame& frame, int width, int height, std::uint8_t luma, int padding = 0)
{
    // The padding widens all three strides, and allocated_size lets the memset below cover it
    // along with the picture.
    frame.CreateEmptyFrame(width, height, width + padding, ChromaSize(width) + padding, ChromaSize(width) + padding);
    for (const PlaneType plane : {PlaneType::Y, PlaneType::U, PlaneType::V})
        std::memset(frame.buffer(plane), plane == PlaneType::Y ? luma : 128, frame.allocated_size(plane));
}

/// Luma rises from left to right by `slope` from `offset`; the padding holds 255, which no statistic may see.
void FillRamp(I420VideoFrame& frame, int width, int height, int offset, int padding = 0, int slope = 1)
{
    // Filling with 255 first leaves that value in the padding, since the loop writes visible
    // pixels only. The remainder applies to slope * x before the offset is added, so the ramp is a
    // sawtooth: with slope 4, x = 49 gives 196 and x = 50 starts again at 0. With the offsets used
    // in these tests no visible pixel reaches 255.
    FillFlat(frame, width, height, 255, padding);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            frame.buffer(PlaneType::Y)[y * frame.stride(PlaneType::Y) + x] =
                static_cast<std::uint8_t>(std::clamp(offset + slope * x % 200, 0, 255));
    }
}

// Averages visible pixels only, stepping by the stride. The sums are whole numbers that a double
// holds exactly, so tests may compare two means for equality.
double LumaMean(const I420VideoFrame& frame)
{
    double sum = 0;
    for (int y = 0; y < frame.height(); ++y) {
        const std::uint8_t* row = frame.buffer(PlaneType::Y) + y * frame.stride(PlaneType::Y);
        sum += std::accumulate(row, row + frame.width(), 0.0);
    }
    return sum / (frame.width() * frame.height());
}

TEST(FrameStats, SamplesLargerFramesMoreSparselyAndReadsRowsAtTheirStride)
{
    struct Case
    {
        int width;
        int height;
        int exponent;
        std::uint32_t pixels;
    };
    // The exponent is a shift on both axes: 640 x 480 at 3 samples 80 x 60 = 4800 pixels, while
    // 352 x 288 at 2 and 176 x 144 at 1 both sample 88 x 72 = 6336.
    for (const Case c :
         {Case{640, 480, 3, 4800}, Case{352, 288, 2, 6336}, Case{176, 144, 1, 6336}, Case{160, 120, 0, 19200}}) {
        I420VideoFrame tight;
        I420VideoFrame padded;
        FillRamp(tight, c.width, c.height, 10);
        FillRamp(padded, c.width, c.height, 10, 24);
        FrameStats a;
        FrameStats b;
        ASSERT_EQ(Module::GetFrameStats(&a, tight), 0);
        ASSERT_EQ(Module::GetFrameStats(&b, padded), 0);
        EXPECT_EQ(a.subSamplingWidth, c.exponent) << c.width;
        EXPECT_EQ(a.subSamplingHeight, c.exponent) << c.width;
        EXPECT_EQ(a.numPixels, c.pixels) << c.width;
        EXPECT_EQ(a.sum, b.sum) << c.width;
        EXPECT_EQ(b.histogram[255], 0u) << c.width;
        EXPECT_EQ(a.mean, a.sum / a.numPixels);
        EXPECT_TRUE(Module::ValidFrameStats(a));
    }
    FrameStats stats;
    I420VideoFrame empty;
    EXPECT_EQ(Module::GetFrameStats(&stats, empty), Module::kBadParameter);
    Module::ClearFrameStats(&stats);
    EXPECT_FALSE(Module::ValidFrameStats(stats));
}

TEST(BrightnessDetection, WarnsOfTheThirdDarkOrBrightFrameInARow)
{
    auto module = Module::Create(1);
    I420VideoFrame frame;
    FrameStats stats;
    // Refills both the frame and its statistics, so that the two match at every call; the run of
    // dark or bright frames is counted inside the module.
    const auto detect = [&](std::uint8_t luma) {
        FillFlat(frame, 320, 240, luma, 16);
        Module::GetFrameStats(&stats, frame);
        return module->BrightnessDetection(frame, stats);
    };
    EXPECT_EQ(detect(16), 0);
    EXPECT_EQ(detect(16), 0);
    EXPECT_EQ(detect(16), 1);
    // The warning stays on for as long as the run lasts. 0 means no warning, 1 dark and 2 bright.
    EXPECT_EQ(detect(16), 1);
    EXPECT_EQ(detect(128), 0); // resets both counts
    EXPECT_EQ(detect(16), 0);
    // The single dark frame before this one does not count towards the bright run, which needs
    // three frames of its own.
    EXPECT_EQ(detect(240), 0);
    EXPECT_EQ(detect(240), 0);
    EXPECT_EQ(detect(240), 2);

    // Default constructed statistics count as invalid, so they are refused even with a good frame.
    FrameStats invalid;
    EXPECT_EQ(module->BrightnessDetection(frame, invalid), Module::kBadParameter);
}

TEST(Deflickering, EvensOutA100HzBeatAndLeavesASteadyStreamAlone)
{
    constexpr int kWidth = 320;
    constexpr int kHeight = 240;
    // Frame means step +12, -12, 0 luma levels at 30 frames a second: the beat of 100 Hz mains light.
    const int swing[] = {12, -12, 0};
    auto module = Module::Create(1);
    I420VideoFrame frame;
    FrameStats stats;
    std::vector<double> before;
    std::vector<double> after;
    bool changed = false;
    for (int i = 0; i < 90; ++i) {
        // Light beating at 100 Hz runs through 3 1/3 periods in 1/30 s, so its phase, and the
        // brightness with it, repeats every three frames.
        FillRamp(frame, kWidth, kHeight, 20 + swing[i % 3], 8);
        // 3000 ticks a frame at 30 frames a second make a clock of 90000 ticks a second. The
        // timestamp has to advance, or the frame would be left uncorrected.
        frame.set_timestamp(90000 + 3000u * i);
        // Measured before the call, because Deflickering writes its correction into the same
        // frame.
        const double mean = LumaMean(frame);
        ASSERT_EQ(Module::GetFrameStats(&stats, frame), 0);
        ASSERT_EQ(module->Deflickering(frame, &stats), 0);
        // Once half a second of corrected frames fills the quantile history.
        if (i >= 60) {
            before.push_back(mean);
            after.push_back(LumaMean(frame));
            changed = changed || mean != after.back();
        }
    }
    EXPECT_TRUE(changed);
    EXPECT_EQ(stats.numPixels, 0u); // the frame changed, so its statistics went
    const auto spread = [](const std::vector<double>& means) {
        return *std::max_element(means.begin(), means.end()) - *std::min_element(means.begin(), means.end());
    };
    // The ramp offsets 8, 20 and 32 put the input means 24 levels apart, as nothing is clamped, so
    // the corrected means must lie less than 12 apart.
    EXPECT_LT(spread(after), spread(before) / 2) << spread(before) << " " << spread(after);

    auto steadyModule = Module::Create(2);
    for (int i = 0; i < 40; ++i) {
        FillRamp(frame, kWidth, kHeight, 20, 8);
        frame.set_timestamp(3000u * (i + 1));
        const double mean = LumaMean(frame);
        ASSERT_EQ(Module::GetFrameStats(&stats, frame), 0);
        ASSERT_EQ(steadyModule->Deflickering(frame, &stats), 0);
        // The comparison is exact on purpose: without flicker the mean may not move at all, and
        // the statistics must survive, as they are cleared only when the frame was changed.
        ASSERT_EQ(LumaMean(frame), mean);
        ASSERT_NE(stats.numPixels, 0u);
    }

    FillFlat(frame, 320, 1, 100);
    ASSERT_EQ(Module::GetFrameStats(&stats, frame), 0);
    // The statistics are valid here, so it is the single row that gets the frame refused. The last
    // check is the reverse: a good frame with invalid statistics.
    EXPECT_EQ(steadyModule->Deflickering(frame, &stats), Module::kError);
    FrameStats invalid;
    FillFlat(frame, 32, 32, 100);
    EXPECT_EQ(steadyModule->Deflickering(frame, &invalid), Module::kError);
}

TEST(Deflickering, SkipsFramesWithTheSameTimestamp)
{
    auto module = Module::Create(1);
    I420VideoFrame frame;
    FrameStats stats;
    for (int i = 0; i < 40; ++i) {
        // The offset jumps between 20 and 32, which is plain flicker, but with the timestamp fixed
        // at 5000 no frame may be corrected.
        FillRamp(frame, 64, 64, 20 + 12 * (i % 2), 0);
        frame.set_timestamp(5000);
        Module::GetFrameStats(&stats, frame);
        const double mean = LumaMean(frame);
        ASSERT_EQ(module->Deflickering(frame, &stats), 0);
        ASSERT_EQ(LumaMean(frame), mean);
    }
}

TEST(FrameFilters, EnhanceEdgesSharpensOnlyEdges)
{
    I420VideoFrame frame;
    // Padding of 4 makes the stride 12, the factor in the indexes below.
    FillFlat(frame, 8, 8, 100, 4);
    Module::EnhanceEdges(frame);
    for (int y = 0; y < 8; ++y)
        EXPECT_TRUE(std::all_of(frame.buffer(PlaneType::Y) + y * 12, frame.buffer(PlaneType::Y) + y * 12 + 8,
                                [](std::uint8_t v) { return v == 100; }));

    // A bright column at x = 4: its blurred value is (2*50 + 4*200 + 2*50 + 50*4 ... ) / 16.
    for (int y = 0; y < 8; ++y)
        frame.buffer(PlaneType::Y)[y * 12 + 4] = 200;
    for (int y = 0; y < 8; ++y) {
        for (int x : {0, 1, 2, 3, 5, 6, 7})
            frame.buffer(PlaneType::Y)[y * 12 + x] = 50;
    }
    Module::EnhanceEdges(frame);
    // The blur weights are 1 2 1, 2 4 2, 1 2 1 over 16, so three uniform columns count 4, 8 and 4.
    // The pixel then gains half its distance from the blur: 75 / 2 is cut to 37, which gives 237.
    const int blurred = (4 * 50 + 8 * 200 + 4 * 50) / 16; // 125
    EXPECT_EQ(frame.buffer(PlaneType::Y)[3 * 12 + 4], std::min(255, 200 + (200 - blurred) / 2));
    EXPECT_EQ(frame.buffer(PlaneType::Y)[3 * 12 + 1], 50);                 // flat neighbourhood
    EXPECT_EQ(frame.buffer(PlaneType::Y)[0 * 12 + 4], 200);                // outer row
    // The bright column now counts only 4 of 16: (12 * 50 + 4 * 200) / 16 is cut to 87. Half of
    // -37 is cut towards zero to -18, so the pixel drops to 32.
    EXPECT_EQ(frame.buffer(PlaneType::Y)[3 * 12 + 3], 50 + (50 - 87) / 2); // beside the edge, blurred 87
}

TEST(FrameFilters, BrightenColourAndContrast)
{
    I420VideoFrame frame;
    // Slope 4 puts 196 at x = 49, the last pixel before the ramp wraps. The stride is 72, so index
    // 64 is the first padding byte of the top row.
    FillRamp(frame, 64, 16, 0, 8, 4);
    ASSERT_EQ(Module::Brighten(frame, -50), 0);
    EXPECT_EQ(frame.buffer(PlaneType::Y)[1], 0); // 4 - 50, clamped
    EXPECT_EQ(frame.buffer(PlaneType::Y)[49], 146);
    EXPECT_EQ(frame.buffer(PlaneType::Y)[64], 255); // the padding is no part of the picture
    // Works on the result of the first call: 146 + 200 = 346 is clamped to 255 and must not wrap
    // round to 90.
    ASSERT_EQ(Module::Brighten(frame, 200), 0);
    EXPECT_EQ(frame.buffer(PlaneType::Y)[49], 255);
    I420VideoFrame empty;
    EXPECT_EQ(Module::Brighten(empty, 1), Module::kBadParameter);
    // The code for an empty frame differs between the filters: kError here, kBadParameter from
    // Brighten.
    EXPECT_EQ(Module::ColorEnhancement(empty), Module::kError);

    struct Pair
    {
        std::uint8_t u, v, newU, newV;
    };
    // Chroma is pushed away from the neutral 128: U = 100, 28 below it, goes to 92, 36 below, and
    // 160 goes to 168. Strong colours such as 160, 0 and 30, 30 stay as they are, and 128, 128
    // comes out as 127, 127.
    for (const Pair p : {Pair{100, 128, 92, 127}, Pair{160, 128, 168, 127}, Pair{160, 0, 160, 0},
                         Pair{128, 128, 127, 127}, Pair{30, 30, 30, 30}, Pair{220, 128, 220, 127}}) {
        FillFlat(frame, 4, 4, 50);
        std::memset(frame.buffer(PlaneType::U), p.u, frame.allocated_size(PlaneType::U));
        std::memset(frame.buffer(PlaneType::V), p.v, frame.allocated_size(PlaneType::V));
        ASSERT_EQ(Module::ColorEnhancement(frame), 0);
        EXPECT_EQ(frame.buffer(PlaneType::U)[0], p.newU) << int(p.u) << "," << int(p.v);
        EXPECT_EQ(frame.buffer(PlaneType::V)[0], p.newV) << int(p.u) << "," << int(p.v);
    }

    // The mean of this plane is 125. A positive level pushes 100 and 150 away from it, level 0
    // copies the plane, and -255 pulls both values onto the mean.
    const std::uint8_t plane[] = {100, 100, 150, 150};
    std::uint8_t target[4];
    for (const int level : {255, 200, 0, -255}) {
        Module::AdjustContrast(plane, 2, 2, 2, level, target);
        if (level > 0)
            EXPECT_TRUE(target[0] < 100 && target[2] > 150) << level;
        else if (level == 0)
            EXPECT_TRUE(std::equal(plane, plane + 4, target));
        else
            EXPECT_TRUE(target[0] == 125 && target[2] == 125) << int(target[0]);
    }

    // One bright pixel in the middle of 3 x 3 is sharpened; the border is copied.
    std::uint8_t dot[9] = {10, 10, 10, 10, 200, 10, 10, 10, 10};
    std::uint8_t sharpened[9];
    // Only index 4 has neighbours on all sides, so it alone can be sharpened; 200 among tens
    // overshoots and is clamped.
    Module::SharpenLaplacian(dot, 3, 3, sharpened);
    EXPECT_EQ(sharpened[4], 255);
    EXPECT_EQ(sharpened[0], 10);
}

TEST(VideoDecimator, HalvesSixtyFramesASecondToThirty)
{
    for (const bool enabled : {true, false}) {
        VideoDecimator decimator;
        decimator.EnableTemporalDecimation(enabled);
        int dropped = 0;
        int droppedLater = 0;
        for (int i = 0; i < 240; ++i) {
            // The clock is in milliseconds and worked out afresh from i, so the steps run 16, 17,
            // 17 and rounding errors do not add up. The rate is updated before DropFrame decides
            // on the same frame.
            decimator.UpdateIncomingFramerate(10'000 + i * 1000 / 60);
            const bool drop = decimator.DropFrame();
            dropped += drop;
            droppedLater += drop && i >= 120;
        }
        if (enabled) {
            // No target was set, so 30 is the rate the decimator starts with. The last 120 frames
            // span two seconds, and half of them must go. The total above 100 shows that dropping
            // sets in well before that.
            EXPECT_NEAR(droppedLater, 60, 2);
            EXPECT_GT(dropped, 100);
        } else {
            EXPECT_EQ(dropped, 0);
        }
    }
    VideoDecimator decimator;
    EXPECT_EQ(decimator.SetTargetFramerate(0), -3);
    EXPECT_FALSE(decimator.DropFrame()); // nothing measured yet
}

TEST(FramePreprocessor, ResamplesToTheTargetAndAnalysesEverySecondFrame)
{
    auto module = Module::Create(1);
    // Frames are handed over here as fast as the test runs; with decimation on, some could be
    // dropped and the pointer checks would depend on timing.
    module->EnableTemporalDecimation(false);
    I420VideoFrame frame;
    FillRamp(frame, 640, 480, 10, 16);
    frame.set_timestamp(77);
    // Starts out non-null, so that a nullptr further down must have been written by
    // PreprocessFrame. Null together with return code 0 means that there is no resampled frame.
    I420VideoFrame* processed = &frame;

    EXPECT_EQ(module->SetTargetResolution(640, 0), Module::kBadParameter);
    EXPECT_EQ(module->SetTargetFramerate(0), Module::kBadParameter);
    ASSERT_EQ(module->PreprocessFrame(frame, &processed), 0);
    EXPECT_EQ(processed, nullptr); // no target yet

    ASSERT_EQ(module->SetTargetResolution(320, 240), 0);
    EXPECT_EQ(module->DecimatedWidth(), 320u);
    ASSERT_EQ(module->PreprocessFrame(frame, &processed), 0);
    ASSERT_NE(processed, nullptr);
    EXPECT_EQ(processed->width(), 320);
    EXPECT_EQ(processed->height(), 240);
    EXPECT_EQ(processed->timestamp(), 77u);

    module->SetInputFrameResampleMode(ResampleMode::Off);
    ASSERT_EQ(module->PreprocessFrame(frame, &processed), 0);
    EXPECT_EQ(processed, nullptr);

    EXPECT_EQ(module->GetContentMetrics(), nullptr);
    module->EnableContentAnalysis(true);
    I420VideoFrame small;
    // A frame of 32 x 32 is too small to analyse: the call succeeds, but there are still no
    // metrics.
    FillRamp(small, 32, 32, 10);
    ASSERT_EQ(module->PreprocessFrame(small, &processed), 0);
    EXPECT_EQ(module->GetContentMetrics(), nullptr);
    module->Reset();
    module->EnableContentAnalysis(true);
    module->EnableTemporalDecimation(false);
    for (int i = 0; i < 3; ++i) {
        // Slope 3 with an offset that grows by 3 looks like a ramp sliding left by one pixel a
        // frame: the value 13 stands at x = 1 in the first frame and at x = 0 in the second.
        FillRamp(frame, 640, 480, 10 + 3 * i, 16, 3);
        ASSERT_EQ(module->PreprocessFrame(frame, &processed), 0);
    }
    const ContentMetrics* metrics = module->GetContentMetrics();
    ASSERT_NE(metrics, nullptr);
    EXPECT_GT(metrics->spatialPredictionError, 0.0f);
    EXPECT_GT(metrics->motionMagnitude, 0.0f); // the third frame moved against the second

    I420VideoFrame empty;
    EXPECT_EQ(module->PreprocessFrame(empty, &processed), Module::kBadParameter);
}

} // namespace
} // namespace ztav
