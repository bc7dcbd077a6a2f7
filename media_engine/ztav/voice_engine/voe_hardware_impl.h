/*
 * Declares the part of the voice engine that deals with the audio devices: their count, names,
 * selection, sample rates and loudspeaker state. It joins the public hardware interface to the
 * protected base that holds the shared state, the trace and the Init() check. Release() stays pure
 * here, so the class can only live as a base of the engine, which supplies it.
 */
#pragma once

#include "media_engine/ztav/voice_engine/voe_interface_impl.h"
#include "media_engine/ztav/voice_engine/voice_engine.h"

namespace ztav {

/// The devices, their names and the device layer.
class VoiceEngineHardwareImpl : public VoiceEngineHardware, protected VoiceEngineInterfaceImpl
{
public:
    int GetNumOfRecordingDevices(int& devices) override;
    int GetNumOfPlayoutDevices(int& devices) override;
    int GetRecordingDeviceName(int index, char name[128], char guid[128]) override;
    int GetPlayoutDeviceName(int index, char name[128], char guid[128]) override;
    // The receiver's default of 2 is declared on the interface only; a call through this class
    // must pass both arguments.
    int SetRecordingDevice(int index, int recordingReceiver) override;
    int SetPlayoutDevice(int index) override;
    int SetAudioDeviceLayer(int layer) override;
    int GetAudioDeviceLayer(int& layer) override;
    int SetRecordingSampleRate(std::uint32_t samplesPerSec) override;
    int RecordingSampleRate(std::uint32_t& samplesPerSec) override;
    int SetPlayoutSampleRate(std::uint32_t samplesPerSec) override;
    int PlayoutSampleRate(std::uint32_t& samplesPerSec) override;
    int ResetAudioDevice() override;
    int SetLoudspeakerStatus(bool enable) override;
    int GetLoudspeakerStatus(bool& enabled) override;
    int RefleshActiveDevice() override;

protected:
    // Keeps the reference, so the shared data must outlive this object.
    explicit VoiceEngineHardwareImpl(SharedData& shared);
    ~VoiceEngineHardwareImpl() override;

private:
    int GetDeviceName(bool recording, int index, char* name, char* guid);
    /// Traces the operation's name and asks the device, once initialised.
    template <typename Call>
    int Forward(const char* name, Call call);
};

} // namespace ztav
