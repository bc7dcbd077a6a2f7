/*
 * Declares the volume side of the voice engine, joining the public volume interface to the
 * protected base with the shared state, the trace and the Init() check. Some methods act on the
 * audio device, others on the mixers inside the engine. Release() is left to the engine class that
 * derives from this one.
 */
#pragma once

#include "media_engine/ztav/voice_engine/voe_interface_impl.h"
#include "media_engine/ztav/voice_engine/voice_engine.h"

namespace ztav {

/// Volumes, mutes, scalings and levels, of the device and inside the engine.
class VoiceEngineVolumeControlImpl : public VoiceEngineVolumeControl, protected VoiceEngineInterfaceImpl
{
public:
    int SetSpeakerVolume(std::uint32_t volume) override;
    int GetSpeakerVolume(std::uint32_t& volume) override;
    int SetMicVolume(std::uint32_t volume) override;
    int GetMicVolume(std::uint32_t& volume) override;
    // This pair and the input pair below work in the mixers; the speaker and microphone mutes
    // further down work on the device.
    int SetOutputMute(bool enable) override;
    int GetOutputMute(bool& enabled) override;
    int SetInputMute(bool enable) override;
    int GetInputMute(bool& enabled) override;
    int GetSpeechInputLevel(std::uint32_t& level) override;
    int GetSpeechOutputLevel(std::uint32_t& level) override;
    int GetSpeechInputLevelFullRange(std::uint32_t& level) override;
    int GetSpeechOutputLevelFullRange(std::uint32_t& level) override;
    int SetInputVolumeScaling(float scaling) override;
    int GetInputVolumeScaling(float& scaling) override;
    int SetOutputVolumeScaling(float scaling) override;
    int GetOutputVolumeScaling(float& scaling) override;
    int SetSpeakerMute(bool enable) override;
    int GetSpeakerMute(bool& enabled) override;
    int SetMicrophoneMute(bool enable) override;
    int GetMicrophoneMute(bool& enabled) override;

protected:
    // Protected, as the object is only meant to exist as a base of the engine that owns the shared
    // data.
    explicit VoiceEngineVolumeControlImpl(SharedData& shared);
    ~VoiceEngineVolumeControlImpl() override;
};

} // namespace ztav
