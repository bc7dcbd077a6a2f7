/*
 * Joins two roles in one object: the application starts, stops and queries the engine through
 * VoiceEngineBase, while the audio device calls in through AudioTransport. Both sides reach the
 * rest of the engine through the same SharedData.
 */
#pragma once

#include "media_engine/ztav/common_audio/audio_frame.h"
#include "media_engine/ztav/modules/audio_device/audio_transport.h"
#include "media_engine/ztav/voice_engine/voice_engine.h"

namespace ztav {

class SharedData;

/// The engine's life with its device: Init() makes the device module and sets up the audio processing; the device's
/// threads then hand over the microphone and ask for playout here.
class VoiceEngineBaseImpl : public VoiceEngineBase, public AudioTransport
{
public:
    int Init() override;
    int Terminate() override;
    int StartCapture() override;
    int StopCapture() override;
    int DeviceCapturing() override;
    int StartPlayout() override;
    int StopPlayout() override;
    bool DevicePlaying() override;
    int GetVersion(char version[1024]) override;
    int LastError() override;

    // The samples are const input; newMicLevel and the return value are the ways to answer the
    // device.
    std::int32_t RecordedDataIsAvailable(const void* audioSamples, std::uint32_t nSamples, std::uint8_t nBytesPerSample,
                                         std::uint8_t nChannels, std::uint32_t samplesPerSec,
                                         std::uint32_t totalDelayMS, std::int32_t clockDrift,
                                         std::uint32_t currentMicLevel, bool keyPressed,
                                         std::uint32_t& newMicLevel) override;
    std::int32_t NeedMorePlayData(std::uint32_t nSamples, std::uint8_t nBytesPerSample, std::uint8_t nChannels,
                                  std::uint32_t samplesPerSec, void* audioSamples, std::uint32_t& nSamplesOut,
                                  std::int64_t& elapsedTimeMs, std::int64_t& ntpTimeMs) override;

protected:
    explicit VoiceEngineBaseImpl(SharedData& shared);
    ~VoiceEngineBaseImpl() override;

private:
    int InitAudioDevice();
    int InitAudioProcessing();
    // The attribute counts the implicit `this` as argument 1, so the format is 3 and its first
    // value 4. Adding a parameter before the format means raising both numbers.
    void Log(ZtTraceLevel level, const char* format, ...) const __attribute__((format(printf, 3, 4)));

    AudioFrame m_playoutFrame;
    // Held by reference, so the shared data must outlive this object.
    SharedData& m_shared;
};

} // namespace ztav
