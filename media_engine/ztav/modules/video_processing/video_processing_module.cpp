/*
 * Puts three processing parts, the deflicker filter, the brightness detector and the preprocessor,
 * behind one lock. Each operation takes m_lock and forwards to its part, and the part's return
 * code comes back unaltered. A change of id or a reset goes to all three under a single hold, so
 * no frame is processed while only some of them have changed. Decimation, resampling and content
 * analysis settings go to the preprocessor, the same part that PreprocessFrame() runs.
 */
#include "media_engine/ztav/modules/video_processing/video_processing_module.h"

namespace ztav {

std::unique_ptr<VideoProcessingModule> VideoProcessingModule::Create(int32_t id)
{
    return std::make_unique<VideoProcessingModule>(id);
}

VideoProcessingModule::VideoProcessingModule(int32_t id)
    : m_id(id)
{
    // Passes the id on to the three parts, which the initialiser list builds without one. In a
    // constructor the virtual call resolves to this class's own version, even when a derived
    // object is being built.
    ChangeUniqueId(id);
}

VideoProcessingModule::~VideoProcessingModule() = default;

int32_t VideoProcessingModule::ChangeUniqueId(int32_t id)
{
    CriticalSectionScope lock(m_lock);
    m_id = id;
    m_deflickering.ChangeUniqueId(id);
    m_brightness.ChangeUniqueId(id);
    m_preprocessor.ChangeUniqueId(id);
    return 0;
}

void VideoProcessingModule::Reset()
{
    CriticalSectionScope lock(m_lock);
    m_deflickering.Reset();
    m_brightness.Reset();
    m_preprocessor.Reset();
}

int VideoProcessingModule::Deflickering(I420VideoFrame& frame, FrameStats* stats)
{
    CriticalSectionScope lock(m_lock);
    return m_deflickering.ProcessFrame(frame, stats);
}

int VideoProcessingModule::BrightnessDetection(const I420VideoFrame& frame, const FrameStats& stats)
{
    CriticalSectionScope lock(m_lock);
    return m_brightness.ProcessFrame(frame, stats);
}

void VideoProcessingModule::EnableTemporalDecimation(bool enable)
{
    CriticalSectionScope lock(m_lock);
    m_preprocessor.EnableTemporalDecimation(enable);
}

int VideoProcessingModule::SetTargetResolution(std::uint32_t width, std::uint32_t height)
{
    CriticalSectionScope lock(m_lock);
    return m_preprocessor.SetTargetResolution(width, height);
}

int VideoProcessingModule::SetTargetFramerate(std::uint32_t framerate)
{
    CriticalSectionScope lock(m_lock);
    return m_preprocessor.SetTargetFramerate(framerate);
}

std::uint32_t VideoProcessingModule::DecimatedFramerate()
{
    CriticalSectionScope lock(m_lock);
    return m_preprocessor.DecimatedFramerate();
}

std::uint32_t VideoProcessingModule::DecimatedWidth() const
{
    CriticalSectionScope lock(m_lock);
    return m_preprocessor.DecimatedWidth();
}

std::uint32_t VideoProcessingModule::DecimatedHeight() const
{
    CriticalSectionScope lock(m_lock);
    return m_preprocessor.DecimatedHeight();
}

void VideoProcessingModule::SetInputFrameResampleMode(ResampleMode mode)
{
    CriticalSectionScope lock(m_lock);
    m_preprocessor.SetInputFrameResampleMode(mode);
}

int VideoProcessingModule::PreprocessFrame(const I420VideoFrame& frame, I420VideoFrame** processed)
{
    CriticalSectionScope lock(m_lock);
    // The lock covers the processing, not the caller's later use of `processed`: a call from
    // another thread also ends that frame's validity.
    return m_preprocessor.PreprocessFrame(frame, processed);
}

const ContentMetrics* VideoProcessingModule::GetContentMetrics() const
{
    CriticalSectionScope lock(m_lock);
    // Only the pointer is fetched under the lock; the metrics themselves are read after it is
    // released.
    return m_preprocessor.GetContentMetrics();
}

void VideoProcessingModule::EnableContentAnalysis(bool enable)
{
    CriticalSectionScope lock(m_lock);
    m_preprocessor.EnableContentAnalysis(enable);
}

} // namespace ztav
