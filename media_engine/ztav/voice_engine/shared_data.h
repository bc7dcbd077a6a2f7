#pragma once

#include "media_engine/ztav/voice_engine/voice_engine_status.h"

#include <cstdint>
#include <memory>

namespace ztav {

class AudioDeviceModule;
class AudioProcessing;
class OutputMixer;
class TransmitMixer;

/// What the voice engine's interfaces share: its status, the device module, both mixers and the audio processing.
class SharedData
{
public:
    std::int32_t instanceId() const { return m_instanceId; }
    VoiceEngineStatus& status() { return m_status; }
    AudioDeviceModule* audioDevice() const { return m_audioDevice; }
    /// Takes a reference to the module and drops that to the one held before.
    void setAudioDevice(AudioDeviceModule* module);
    TransmitMixer& transmitMixer() { return *m_transmitMixer; }
    OutputMixer& outputMixer() { return *m_outputMixer; }
    AudioProcessing* audioProcessing() const { return m_audioProcessing.get(); }
    /// Also hands it to both mixers.
    void setAudioProcessing(std::unique_ptr<AudioProcessing> audioProcessing);
    int audioDeviceLayer() const { return m_audioDeviceLayer; }
    void setAudioDeviceLayer(int layer) { m_audioDeviceLayer = layer; }

    /// The trace id of this engine's lines.
    std::int32_t traceId() const { return VoeId(m_instanceId); }

protected:
    SharedData();
    virtual ~SharedData();

private:
    std::int32_t m_instanceId;
    VoiceEngineStatus m_status;
    AudioDeviceModule* m_audioDevice = nullptr;
    OutputMixer* m_outputMixer = nullptr;
    TransmitMixer* m_transmitMixer = nullptr;
    std::unique_ptr<AudioProcessing> m_audioProcessing;
    int m_audioDeviceLayer = 0;
};

} // namespace ztav
