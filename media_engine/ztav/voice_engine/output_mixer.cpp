#include "media_engine/ztav/voice_engine/output_mixer.h"

#include "media_engine/ztav/common_audio/audio_frame_ops.h"
#include "media_engine/ztav/common_audio/remix_and_resample.h"
#include "media_engine/ztav/modules/audio_processing/audio_processing.h"
#include "media_engine/ztav/system_wrappers/trace.h"
#include "media_engine/ztav/voice_engine/voice_engine_status.h"

#include <cstdarg>

namespace ztav {

namespace {

constexpr float kUnityLow = 0.99f;
constexpr float kUnityHigh = 1.01f;

} // namespace

int OutputMixer::Create(OutputMixer*& mixer, std::int32_t instanceId)
{
    Trace::Add(ZtTraceLevel::Memory, TraceModule::Voice, VoeId(instanceId), "OutputMixer::Create(instanceId=%d)",
               instanceId);
    mixer = new OutputMixer(instanceId);
    return 0;
}

void OutputMixer::Destroy(OutputMixer*& mixer)
{
    delete mixer;
    mixer = nullptr;
}

OutputMixer::OutputMixer(std::int32_t instanceId)
    : m_instanceId(instanceId)
    , m_mixer(AudioConferenceMixer::Create(instanceId))
{
    Log(ZtTraceLevel::Memory, "OutputMixer::OutputMixer() - ctor");
    if (!m_mixer || m_mixer->SetOutputReceiver(this) == -1)
        Log(ZtTraceLevel::Error, "OutputMixer::OutputMixer() failed to register mixercallbacks");
}

OutputMixer::~OutputMixer()
{
    Log(ZtTraceLevel::Memory, "OutputMixer::~OutputMixer() - dtor");
    if (m_hookRegistered)
        DeRegisterExternalMediaProcessing();
    if (m_mixer)
        m_mixer->ClearOutputReceiver();
}

void OutputMixer::Log(ZtTraceLevel level, const char* format, ...) const
{
    va_list arguments;
    va_start(arguments, format);
    Trace::AddV(level, TraceModule::Voice, VoeId(m_instanceId), format, arguments);
    va_end(arguments);
}

int OutputMixer::SetEngineInformation(VoiceEngineStatus& status, TransmitMixer& transmitMixer)
{
    Log(ZtTraceLevel::Info, "OutputMixer::SetEngineInformation()");
    m_status = &status;
    m_transmitMixer = &transmitMixer;
    return 0;
}

int OutputMixer::SetAudioProcessingModule(AudioProcessing* audioProcessing)
{
    Log(ZtTraceLevel::Info, "OutputMixer::SetAudioProcessingModule(audioProcessingModule=0x%p)",
        static_cast<void*>(audioProcessing));
    m_audioProcessing = audioProcessing;
    return 0;
}

void OutputMixer::RunMixer()
{
    if (m_mixer)
        m_mixer->Process();
}

void OutputMixer::NewMixedAudio(std::int32_t id, const AudioFrame& frame, const AudioFrame**, std::uint32_t)
{
    Log(ZtTraceLevel::Stream, "OutputMixer::NewMixedAudio(id=%d, size=%u)", id,
        static_cast<unsigned>(frame.samplesPerChannel));
    if (&frame != &m_mixedFrame)
        m_mixedFrame = frame;
    m_mixedFrame.id = id;
}

int OutputMixer::DoOperationsOnCombinedSignal(bool feedToAudioProcessing)
{
    if (m_mixedFrame.sampleRateHz != m_mixingFrequencyHz) {
        Log(ZtTraceLevel::Stream, "OutputMixer::DoOperationsOnCombinedSignal() => mixing frequency = %d",
            m_mixedFrame.sampleRateHz);
        m_mixingFrequencyHz = m_mixedFrame.sampleRateHz;
    }
    const float scaling = m_volumeScaling;
    if (scaling < kUnityLow || scaling > kUnityHigh)
        AudioFrameOps::ScaleWithSat(scaling, m_mixedFrame);
    if (m_mute)
        AudioFrameOps::Mute(m_mixedFrame);
    AudioProcessing* audioProcessing = m_audioProcessing;
    if (feedToAudioProcessing && audioProcessing && audioProcessing->AnalyzeReverseStream(&m_mixedFrame) != 0)
        Log(ZtTraceLevel::Warning, "AudioProcessingModule::AnalyzeReverseStream() => error");
    m_levelMeter.ComputeLevel(m_mixedFrame);
    return 0;
}

int OutputMixer::GetMixedAudio(int sampleRateHz, int channels, AudioFrame& out)
{
    Log(ZtTraceLevel::Stream, "OutputMixer::GetMixedAudio(sample_rate_hz=%d, num_channels=%d)", sampleRateHz, channels);
    out.channels = channels;
    out.sampleRateHz = sampleRateHz;
    RemixAndResample(m_mixedFrame, m_resampler, out);
    return 0;
}

int OutputMixer::SetMute(bool enable)
{
    Log(ZtTraceLevel::Info, "OutputMixer::SetMute(enable=%d)", enable);
    m_mute = enable;
    return 0;
}

int OutputMixer::GetSpeechOutputLevel(std::uint32_t& level) const
{
    level = static_cast<std::uint32_t>(m_levelMeter.Level());
    Log(ZtTraceLevel::Debug, "GetSpeechOutputLevel() => level=%u", level);
    return 0;
}

int OutputMixer::GetSpeechOutputLevelFullRange(std::uint32_t& level) const
{
    level = static_cast<std::uint32_t>(m_levelMeter.LevelFullRange());
    Log(ZtTraceLevel::Debug, "GetSpeechOutputLevelFullRange() => level=%u", level);
    return 0;
}

int OutputMixer::SetVolumeScaling(float scaling)
{
    m_volumeScaling = scaling;
    return 0;
}

int OutputMixer::VolumeScaling(float& scaling) const
{
    scaling = m_volumeScaling;
    return 0;
}

int OutputMixer::RegisterExternalMediaProcessing(ExternalMediaProcess& hook)
{
    Log(ZtTraceLevel::Info, "OutputMixer::RegisterExternalMediaProcessing()");
    CriticalSectionScope lock(m_callbackLock);
    m_hook = &hook;
    m_hookRegistered = true;
    return 0;
}

int OutputMixer::DeRegisterExternalMediaProcessing()
{
    Log(ZtTraceLevel::Info, "OutputMixer::DeRegisterExternalMediaProcessing()");
    CriticalSectionScope lock(m_callbackLock);
    m_hook = nullptr;
    m_hookRegistered = false;
    return 0;
}

} // namespace ztav
