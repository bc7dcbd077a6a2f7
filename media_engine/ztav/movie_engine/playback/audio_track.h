#pragma once

#include "media_engine/ztav/common_audio/audio_frame.h"
#include "media_engine/ztav/modules/audio_device/audio_device_module.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"

#include <memory>

namespace ztav {

/// Where an audio track gets its sound, on the device's render thread.
class VoiceDataCallback
{
public:
    virtual ~VoiceDataCallback() = default;

    /// Fills 10 ms at the rate and channel count set in `frame`. Any answer but 0 is played as silence.
    virtual int ReadAudioData(AudioFrame& frame) = 0;
};

/// The sound output of one player, with a device module of its own. Operations answer 0 or -1.
class AudioTrack final : public AudioTransport
{
public:
    int Init();
    int Terminate();

    /// Borrows the callback, and refuses a second one.
    int RegisterVoiceDataCallback(VoiceDataCallback* callback);
    /// Waits for a request in progress.
    int DeRegisterVoiceDataCallback();

    int StartPlayout();
    int StopPlayout();
    bool Playing() const;
    /// For the callback alone: how long the block that it is asked for waits to be heard.
    int PlayoutDelayMs() const;

    int32_t RecordedDataIsAvailable(const void*, uint32_t, uint8_t, uint8_t, uint32_t, uint32_t, int32_t, uint32_t,
                                    bool, uint32_t&) override
    {
        return -1;
    }
    int32_t NeedMorePlayData(uint32_t nSamples, uint8_t nBytesPerSample, uint8_t nChannels, uint32_t samplesPerSec,
                             void* audioSamples, uint32_t& nSamplesOut, int64_t& elapsedTimeMs,
                             int64_t& ntpTimeMs) override;

private:
    CriticalSection m_callbackLock; ///< Held for a whole request, and never together with the other lock.
    VoiceDataCallback* m_callback = nullptr;
    AudioFrame m_playFrame;

    mutable CriticalSection m_admLock;
    bool m_initialized = false;
    std::unique_ptr<AudioDeviceModule> m_adm; ///< Last, so that its threads end first.
};

} // namespace ztav
