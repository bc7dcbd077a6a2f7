/*
 * Joins a decimator, a resampler and a content analysis behind one interface. Settings go straight
 * to the part they concern, and PreprocessFrame() runs the parts in turn.
 */
#pragma once

#include "media_engine/ztav/common_video/i420_video_frame.h"
#include "media_engine/ztav/modules/video_processing/content_analysis.h"
#include "media_engine/ztav/modules/video_processing/spatial_resampler.h"
#include "media_engine/ztav/modules/video_processing/video_decimator.h"

namespace ztav {

/// Readies frames for the encoder: decimation to the target rate, scaling to the target size, content analysis.
class FramePreprocessor
{
public:
    void ChangeUniqueId(int32_t id) { m_id = id; }
    void Reset();

    void EnableTemporalDecimation(bool enable) { m_decimator.EnableTemporalDecimation(enable); }
    int SetTargetResolution(std::uint32_t width, std::uint32_t height);
    int SetTargetFramerate(std::uint32_t framerate);
    // Not const, because the decimator measures the incoming rate anew on each call.
    std::uint32_t DecimatedFramerate() { return m_decimator.DecimatedFramerate(); }
    // Width and height are 0 until a target size has been stored, and again after Reset().
    std::uint32_t DecimatedWidth() const { return static_cast<std::uint32_t>(m_resampler.TargetWidth()); }
    std::uint32_t DecimatedHeight() const { return static_cast<std::uint32_t>(m_resampler.TargetHeight()); }
    void SetInputFrameResampleMode(ResampleMode mode) { m_resampler.SetInputFrameResampleMode(mode); }
    // Switching off keeps the last metrics readable until Reset().
    void EnableContentAnalysis(bool enable) { m_contentAnalysisOn = enable; }
    /// See VideoProcessingModule::PreprocessFrame().
    int PreprocessFrame(const I420VideoFrame& frame, I420VideoFrame** processed);
    // Null before the first analysis, after Reset(), or when the last analysed frame was too
    // small.
    const ContentMetrics* GetContentMetrics() const { return m_contentMetrics; }

private:
    int32_t m_id = 0;
    const ContentMetrics* m_contentMetrics = nullptr;
    // PreprocessFrame() hands out a pointer to this frame, so the next scaled frame overwrites
    // what the caller got.
    I420VideoFrame m_resampledFrame;
    SpatialResampler m_resampler;
    ContentAnalysis m_contentAnalysis;
    VideoDecimator m_decimator;
    bool m_contentAnalysisOn = false;
    int m_frameCount = 0;
};

} // namespace ztav
