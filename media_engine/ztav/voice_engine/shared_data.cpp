/*
 * Builds and tears down what one voice engine shares, numbering the instances from 1. The
 * constructor makes the transmit mixer before the output mixer, which is handed a reference to it,
 * and the destructor takes them down in reverse. Both mixers hold the audio processing as a raw
 * pointer, so it is freed only after they are gone.
 */
#include "media_engine/ztav/voice_engine/shared_data.h"

#include "media_engine/ztav/modules/audio_device/audio_device_module.h"
#include "media_engine/ztav/modules/audio_processing/audio_processing.h"
#include "media_engine/ztav/system_wrappers/trace.h"
#include "media_engine/ztav/voice_engine/output_mixer.h"
#include "media_engine/ztav/voice_engine/transmit_mixer.h"

#include <atomic>

namespace ztav {

namespace {

std::int32_t NextInstanceId()
{
    static std::atomic<std::int32_t> counter{0};
    return ++counter;
}

} // namespace

SharedData::SharedData()
    : m_instanceId(NextInstanceId())
    , m_status(m_instanceId)
{
    Trace::Acquire();
    TransmitMixer::Create(m_transmitMixer, m_instanceId);
    m_transmitMixer->SetEngineInformation(m_status);
    OutputMixer::Create(m_outputMixer, m_instanceId);
    m_outputMixer->SetEngineInformation(m_status, *m_transmitMixer);
}

SharedData::~SharedData()
{
    OutputMixer::Destroy(m_outputMixer);
    TransmitMixer::Destroy(m_transmitMixer);
    if (m_audioDevice)
        m_audioDevice->Release();
    Trace::Release();
    m_audioProcessing.reset();
}

void SharedData::setAudioDevice(AudioDeviceModule* module)
{
    // The new reference is taken first: if the same module is set again, releasing first could
    // drop its last reference.
    if (module)
        module->AddRef();
    if (m_audioDevice)
        m_audioDevice->Release();
    m_audioDevice = module;
}

void SharedData::setAudioProcessing(std::unique_ptr<AudioProcessing> audioProcessing)
{
    m_audioProcessing = std::move(audioProcessing);
    m_transmitMixer->SetAudioProcessingModule(m_audioProcessing.get());
    m_outputMixer->SetAudioProcessingModule(m_audioProcessing.get());
}

} // namespace ztav
