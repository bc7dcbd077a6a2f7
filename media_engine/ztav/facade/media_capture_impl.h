#pragma once

#include "media_engine/ztav/facade/external_renderer_proxy.h"
#include "media_engine/ztav/facade/media_engine_core.h"
#include "media_engine/ztav/include/media_capture.h"
#include "media_engine/ztav/modules/audio_coding/audio_codec_info.h"

#include <map>
#include <memory>

namespace ztav {

/// The capture interface: a thin layer over the voice engine's interfaces, each taken for a call and given back before
/// it returns. Operations that start or stop the engine's threads hold the core lock throughout, so no engine thread
/// may take that lock.
class MediaCaptureImpl : public MediaCapture
{
public:
    explicit MediaCaptureImpl(MediaEngineCore& core);
    /// Callers remove their renderers first; the proxies that are left go with the engine.
    ~MediaCaptureImpl() override;

    int Init() override;
    int Terminate() override;

    int GetSpeechInputLevel(std::uint32_t& level) override;
    int GetSpeechOutputLevel(std::uint32_t& level) override;
    int SetMicrophoneMute(bool enable) override;
    int GetMicrophoneMute(bool& enabled) override;
    int SetSpeakerMute(bool enable) override;
    int GetSpeakerMute(bool& enabled) override;
    int SetInputMute(bool enable) override;
    int GetInputMute(bool& enabled) override;
    int SetOutputMute(bool enable) override;
    int GetOutputMute(bool& enabled) override;
    int SetSpeakerVolume(std::uint32_t volume) override;
    int GetSpeakerVolume(std::uint32_t& volume) override;
    int SetMicVolume(std::uint32_t volume) override;
    int GetMicVolume(std::uint32_t& volume) override;
    int SetInputVolumeScaling(float scaling) override;
    int GetInputVolumeScaling(float& scaling) override;
    int SetOutputVolumeScaling(float scaling) override;
    int GetOutputVolumeScaling(float& scaling) override;

    int SetAGC(bool enable, int mode) override;
    int GetAGC() override { return -1; }
    int SetNs(bool enable, int mode) override;
    int GetNs() override { return -1; }
    int SetVAD(bool enable, bool disableDtx, int mode) override;
    int GetVAD() override { return -1; }
    int SetEcho(bool enable, int mode) override;
    int GetEcho() override { return -1; }
    int SetAECMMode(int mode) override;

    int StartRecordingMicrophone(const char* fileNameUtf8, int format, ZtFileNotify* notify) override;
    int StartRecordingMicrophone(WriteStream* stream, int format, ZtFileNotify* notify) override;
    int StopRecordingMicrophone() override;
    bool IsRecordingMicrophone() override;
    std::int32_t RecordingMicrophoneDurationMs() override;
    int PauseRecordingMicrophone() override;
    int ResumeRecordingMicrophone() override;
    bool IsRecordingMicrophonePaused() override;

    int GetNumOfRecordingDevices(std::int32_t& count) override;
    int GetNumOfPlayoutDevices(std::int32_t& count) override;
    int GetRecordingDeviceName(std::int32_t index, char name[128], char guid[128]) override;
    int GetPlayoutDeviceName(std::int32_t index, char name[128], char guid[128]) override;
    int SetRecordingDevice(std::int32_t index) override;
    int SetPlayoutDevice(std::int32_t index) override;
    int StartAudioCapture() override;
    int StopAudioCapture() override;
    bool AudioCapturing() override;

    int StartVideoCapture(std::int32_t width, std::int32_t height) override;
    int StopVideoCapture() override;
    bool VideoCapturing() override;
    int AddVideoRenderer(std::int32_t renderId, void* window, std::uint32_t zOrder, float left, float top, float right,
                         float bottom) override;
    int AddVideoExternalRenderer(std::int32_t renderId, ZtExternalRenderer* renderer) override;
    int RemoveVideoRenderer(std::int32_t renderId) override;
    int SetVideoPreviewJPG(const char* fileNameUtf8) override;
    int GetVideoDevice(std::int32_t index, char* name, char* uniqueId) override;
    int NumberOfVideoDevices() override;
    int GetVideoDeviceInfo(std::int32_t index, VideoDeviceInfo& info) override;
    int CurrentVideoDevice() override;
    int SetVideoDevice(std::int32_t index) override;
    int StartRecordingVideo(const char* fileNameUtf8, bool withAudio) override;
    int StopRecordingVideo() override;
    bool IsRecordingVideo() override;
    std::int32_t RecordingVideoDurationMs() override;
    int PauseRecordingVideo() override;
    int ResumeRecordingVideo() override;
    bool IsRecordingVideoPaused() override;

    /// The camera size that the last StartVideoCapture() asked for, after rounding.
    std::int32_t captureWidth() const { return m_width; }
    std::int32_t captureHeight() const { return m_height; }

private:
    /// Calls the operation on the voice engine's interface under the core lock.
    template <typename Interface, typename Operation>
    auto Locked(Operation operation);

    /// The send codec every capture and recording starts with, as the voice engine answers it.
    AudioCodecInfo PrepareSendCodec();
    int StartMicrophoneRecording(const char* traceName, int format, ZtFileNotify* notify, WriteStream* stream);

    /// Calls the operation on the video engine's interface; the caller holds the core lock.
    template <typename Interface, typename Operation>
    auto Video(Operation operation);

    MediaEngineCore& m_core;
    std::int32_t m_videoDevice = 0;
    std::int32_t m_captureId = 0;
    std::map<std::int32_t, std::unique_ptr<ExternalRendererProxy>> m_renderers;
    std::int32_t m_width = 1280;
    std::int32_t m_height = 720;
};

} // namespace ztav
