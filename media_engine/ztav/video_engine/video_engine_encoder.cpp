/*
 * Holds the send codec settings and the paused flag of the engine's encoder. Init() must succeed
 * before the settings are used, since it gives the holder its defaults. SetEncoder() then passes
 * new settings to the processing module and the holder, and its caller brackets it with Pause()
 * and Restart(). The flag and the observer pointer each have a lock of their own.
 */
#include "media_engine/ztav/video_engine/video_engine_encoder.h"

#include "media_engine/ztav/system_wrappers/log_message.h"

namespace ztav {
namespace {

/// The engine id under which the encoder's processing module traces.
constexpr int32_t kEngineId = 0;

} // namespace

VideoEngineEncoder::VideoEngineEncoder()
    : m_processing(VideoProcessingModule::Create(kEngineId))
{}

VideoEngineEncoder::~VideoEngineEncoder() = default;

bool VideoEngineEncoder::Init()
{
    // The callback is registered only if the defaults were accepted, and the processing module is
    // set up only after both.
    if (m_holder->InitDefault() != 0 || m_holder->RegisterEncodeCompleteCallback(this) != 0)
        return false;
    m_processing->EnableTemporalDecimation(true);
    m_processing->EnableContentAnalysis(false);
    return true;
}

int VideoEngineEncoder::SetEncoder(const VideoCodec& settings)
{
    // The processing module decimates to this rate, so it must accept it before the holder sees
    // the settings.
    if (m_processing->SetTargetFramerate(settings.maxFramerate) != VideoProcessingModule::kOk)
        return -1;
    return m_holder->SetSendCodec(settings) == 0 ? 0 : -1;
}

int VideoEngineEncoder::GetEncoder(VideoCodec& settings) const
{
    return m_holder->GetSendCodec(&settings);
}

void VideoEngineEncoder::Pause()
{
    const CriticalSectionScope lock(m_dataLock);
    m_paused = true;
}

void VideoEngineEncoder::Restart()
{
    const CriticalSectionScope lock(m_dataLock);
    m_paused = false;
}

bool VideoEngineEncoder::IsPaused()
{
    const CriticalSectionScope lock(m_dataLock);
    return m_paused;
}

int VideoEngineEncoder::ScaleInputImage(bool enable)
{
    if (enable) {
        ZTAV_LOG(Error) << "ScaleInputImage: Not supported.";
        return -1;
    }
    m_processing->SetInputFrameResampleMode(ResampleMode::Scale);
    return 0;
}

int VideoEngineEncoder::RegisterCodecObserver(VideoEngineEncoderObserver* observer)
{
    const CriticalSectionScope lock(m_callbackLock);
    // Only a second non-null observer is refused; null always passes and clears the slot.
    if (observer && m_observer) {
        ZTAV_LOG(Error) << "RegisterCodecObserver: Observer already set.";
        return -1;
    }
    m_observer = observer;
    return 0;
}

} // namespace ztav
