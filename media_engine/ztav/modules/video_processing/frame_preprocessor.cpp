/*
 * Passes a frame through rate control, then scaling, then optional analysis, so that no work is
 * spent on dropped frames and the analysis sees the picture at its final size.
 */
#include "media_engine/ztav/modules/video_processing/frame_preprocessor.h"

namespace ztav {

void FramePreprocessor::Reset()
{
    m_contentAnalysis.Release();
    m_decimator.Reset();
    m_resampler.Reset();
    // This pointer refers to a record owned by the analysis released above, so it must not outlive
    // it.
    m_contentMetrics = nullptr;
    m_contentAnalysisOn = false;
    m_frameCount = 0;
}

int FramePreprocessor::SetTargetResolution(std::uint32_t width, std::uint32_t height)
{
    if (width == 0 || height == 0)
        return -3;
    const int result = m_resampler.SetTargetFrameSize(static_cast<int>(width), static_cast<int>(height));
    return result < 0 ? result : 0;
}

int FramePreprocessor::SetTargetFramerate(std::uint32_t framerate)
{
    if (framerate == 0)
        return -3;
    return m_decimator.SetTargetFramerate(framerate);
}

int FramePreprocessor::PreprocessFrame(const I420VideoFrame& frame, I420VideoFrame** processed)
{
    if (frame.IsZeroSize())
        return -3;
    // Must come before DropFrame(), which decides by this rate. Dropped frames count as incoming
    // too.
    m_decimator.UpdateIncomingFramerate();
    if (m_decimator.DropFrame())
        return 1;

    *processed = nullptr;
    // A null result with return value 0 tells the caller to go on with its own frame.
    if (m_resampler.ApplyResample(frame.width(), frame.height())) {
        const int result = m_resampler.ResampleFrame(frame, m_resampledFrame);
        if (result != 0)
            return result;
        *processed = &m_resampledFrame;
    }
    if (m_contentAnalysisOn) {
        // Every second frame suffices for the encoder's picture of the content.
        if (m_frameCount % 2 == 0)
            m_contentMetrics = m_contentAnalysis.ComputeContentMetrics(*processed ? **processed : frame);
        ++m_frameCount;
    }
    return 0;
}

} // namespace ztav
