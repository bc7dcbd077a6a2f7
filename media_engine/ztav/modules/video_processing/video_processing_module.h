#pragma once

#include "media_engine/ztav/common_video/i420_video_frame.h"
#include "media_engine/ztav/modules/module.h"
#include "media_engine/ztav/modules/video_processing/brightness_detection.h"
#include "media_engine/ztav/modules/video_processing/content_metrics.h"
#include "media_engine/ztav/modules/video_processing/deflickering.h"
#include "media_engine/ztav/modules/video_processing/frame_preprocessor.h"
#include "media_engine/ztav/modules/video_processing/frame_stats.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"

#include <memory>

namespace ztav {

/// Analyses and adjusts I420 frames between the camera and the encoder and renderers: statistics, brightness
/// warnings, deflickering, and the encoder's decimation, resampling and content analysis. Any thread; one lock
/// serialises the module's operations, while the static filters use none. Frames are read at their own strides.
class VideoProcessingModule : public Module
{
public:
    static constexpr int kOk = 0;
    static constexpr int kDropFrame = 1;
    static constexpr int kError = -1;
    static constexpr int kBadParameter = -3;
    static constexpr int kScalingFailed = -4;

    enum class Brightness { Normal = 0, Dark = 1, Bright = 2 };

    static std::unique_ptr<VideoProcessingModule> Create(int32_t id);
    explicit VideoProcessingModule(int32_t id);
    ~VideoProcessingModule() override;

    int32_t ChangeUniqueId(int32_t id) override;
    int32_t TimeUntilNextProcess() override { return 1000; }
    int32_t Process() override { return 0; }

    /// -3 for a zero-size frame.
    static int GetFrameStats(FrameStats* stats, const I420VideoFrame& frame);
    static bool ValidFrameStats(const FrameStats& stats);
    static void ClearFrameStats(FrameStats* stats);
    /// Raises the saturation of the chroma planes.
    static int ColorEnhancement(I420VideoFrame& frame);
    static int Brighten(I420VideoFrame& frame, int delta);
    /// Sharpens the luma plane in place.
    static void EnhanceEdges(I420VideoFrame& frame);
    /// Filters of one plane into `target`, which has the same layout. SharpenLaplacian takes rows of `stride` pixels.
    static void SharpenLaplacian(const std::uint8_t* plane, int stride, int height, std::uint8_t* target);
    static void AdjustContrast(const std::uint8_t* plane, int stride, int width, int height, int level,
                               std::uint8_t* target);

    void Reset();
    /// Evens out mains flicker in the luma plane; `stats` must describe the frame and is cleared when it changes.
    int Deflickering(I420VideoFrame& frame, FrameStats* stats);
    /// A Brightness value, or -3.
    int BrightnessDetection(const I420VideoFrame& frame, const FrameStats& stats);

    void EnableTemporalDecimation(bool enable);
    int SetTargetResolution(std::uint32_t width, std::uint32_t height);
    int SetTargetFramerate(std::uint32_t framerate);
    std::uint32_t DecimatedFramerate();
    std::uint32_t DecimatedWidth() const;
    std::uint32_t DecimatedHeight() const;
    void SetInputFrameResampleMode(ResampleMode mode);
    /// kOk with `processed` set to the resampled frame (owned by the module, valid until the next call) or to null
    /// for the frame as it came; kDropFrame when decimation skips it; or a negative code.
    int PreprocessFrame(const I420VideoFrame& frame, I420VideoFrame** processed);
    /// Of the latest analysed frame, null before one; owned by the module.
    const ContentMetrics* GetContentMetrics() const;
    void EnableContentAnalysis(bool enable);

private:
    int32_t m_id;
    mutable CriticalSection m_lock;
    ztav::Deflickering m_deflickering;
    ztav::BrightnessDetection m_brightness;
    FramePreprocessor m_preprocessor;
};

} // namespace ztav
