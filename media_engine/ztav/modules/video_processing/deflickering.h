#pragma once

#include "media_engine/ztav/common_video/i420_video_frame.h"
#include "media_engine/ztav/modules/video_processing/frame_stats.h"

#include <cstdint>

namespace ztav {

/// Removes the 100 Hz and 120 Hz flicker of mains lighting: it detects the beat of the frame means against the frame
/// rate, and remaps the luma of a flickering frame so that its quantiles follow those of the last half second.
class Deflickering
{
public:
    static constexpr int kMeanBufferLength = 32;
    static constexpr int kFrameHistory = 15;
    static constexpr int kQuantiles = 14;

    Deflickering();

    void ChangeUniqueId(int32_t id) { m_id = id; }
    void Reset();
    /// 0, also for a frame left as it was; -1 for a frame that cannot be processed.
    int ProcessFrame(I420VideoFrame& frame, FrameStats* stats);

private:
    enum class Detection { NoFlicker, Flicker, Unreliable };

    /// Stores the frame's mean and timestamp and updates the frame rate and the buffer length.
    void PreDetection(std::uint32_t timestamp, const FrameStats& stats);
    Detection Detect() const;
    /// -1 when the subsample is too large.
    int QuantilesOf(const I420VideoFrame& frame, std::uint8_t* quantiles);
    /// Adds the quantiles to the history and moves the frame's luma toward the history's range.
    void Remap(I420VideoFrame& frame, const std::uint8_t* quantiles);

    int32_t m_id = 0;
    int m_meanBufferLength = 0;
    std::int32_t m_means[kMeanBufferLength] = {};           ///< 1/16 luma, newest first
    std::uint32_t m_timestamps[kMeanBufferLength] = {};     ///< 90 kHz, newest first
    std::uint32_t m_framerate = 0;                          ///< 1/16 frames a second
    std::uint8_t m_history[kFrameHistory][kQuantiles] = {}; ///< newest row first
};

} // namespace ztav
