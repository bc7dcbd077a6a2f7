#pragma once

#include "media_engine/ztav/common_video/i420_video_frame.h"
#include "media_engine/ztav/modules/video_processing/content_metrics.h"

#include <memory>
#include <vector>

namespace ztav {

/// Measures the spatial complexity of a frame's luma and its motion against the frame before.
class ContentAnalysis
{
public:
    /// Null for a frame of 32 pixels or fewer across or down; the record is owned here and refilled by each call.
    const ContentMetrics* ComputeContentMetrics(const I420VideoFrame& frame);
    void Release();

private:
    static constexpr int kBorder = 8;

    /// Calls `visit(pixel, stride, index in the packed previous plane)` for each pixel of the measured grid.
    template <typename Visitor>
    void ForEachSample(const I420VideoFrame& frame, Visitor visit) const;
    bool Initialize(int width, int height);
    void ComputeSpatialMetrics(const I420VideoFrame& frame);
    void ComputeMotionMetrics(const I420VideoFrame& frame);
    void KeepPlane(const I420VideoFrame& frame);

    std::vector<std::uint8_t> m_previous; ///< width x height, packed
    int m_width = 0;
    int m_height = 0;
    int m_rowStep = 1;
    bool m_firstFrame = true;
    bool m_initialized = false;
    std::unique_ptr<ContentMetrics> m_metrics;
};

} // namespace ztav
