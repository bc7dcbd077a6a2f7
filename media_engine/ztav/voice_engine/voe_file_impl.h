#pragma once

#include "media_engine/ztav/voice_engine/voe_interface_impl.h"
#include "media_engine/ztav/voice_engine/voice_engine.h"

namespace ztav {

/// Microphone recording: starts the transmit mixer's recording and the device's capture.
class VoiceEngineFileImpl : public VoiceEngineFile, protected VoiceEngineInterfaceImpl
{
public:
    int StartRecordingMicrophone(const char* fileNameUtf8, FileFormat format, const AudioCodecInfo* codec,
                                 FileCallback* callback) override;
    int StartRecordingMicrophone(WriteStream* stream, FileFormat format, const AudioCodecInfo* codec,
                                 FileCallback* callback) override;
    int StopRecordingMicrophone() override;
    bool IsRecordingMicrophone() override;
    std::int64_t RecordingMicrophoneDurationMs() override;
    int PauseRecordingMicrophone() override;
    int ResumeRecordingMicrophone() override;
    bool IsRecordingMicrophonePaused() override;

protected:
    explicit VoiceEngineFileImpl(SharedData& shared);
    ~VoiceEngineFileImpl() override;

private:
    /// When the device does not start, the mixer's recording is stopped again.
    int StartDeviceCapture();
};

} // namespace ztav
