#pragma once

#include "media_engine/ztav/include/callbacks.h"
#include "media_engine/ztav/system_wrappers/streams.h"

#include <cstdint>

namespace ztav {

/// Told of a microphone recording's progress, on the engine's audio thread. The name is always empty.
class ZtFileNotify
{
public:
    virtual ~ZtFileNotify() = default;

    virtual void OnNotification(const char* name, unsigned durationMs) = 0;
    virtual void OnFileEnded(const char* name) = 0;
};

/// A camera as GetVideoDeviceInfo() describes it.
struct VideoDeviceInfo
{
    static constexpr int kNameSize = 64;
    static constexpr int kUniqueIdSize = 128;

    enum class Facing : std::int32_t { Unknown = 0, Front = 1, Back = 2 };

    std::int32_t index = 0;
    Facing facing = Facing::Unknown;
    char name[kNameSize]{};         ///< Zero-terminated UTF-8.
    char uniqueId[kUniqueIdSize]{}; ///< Zero-terminated UTF-8.
};

/// The microphone and the camera: capture, levels, devices, preview and recording into files. Operations answer 0 or
/// -1 unless they say otherwise; the engines' own codes stay with their last errors. Nothing works before Init(). Any
/// thread may call it, but never a renderer while it is being called from the engine.
class MediaCapture
{
public:
    /// Recording file formats of StartRecordingMicrophone(); every other number records as Wav does.
    enum class FileFormat : int {
        Wav = 1,
        CompressedIlbc = 2,
        Refused = 3,
        PreEncoded = 4,
        Pcm16kHz = 5,
        Pcm8kHz = 6,
        Pcm32kHz = 7,
        Mp3 = 8,
        Ztm = 9,
    };

    /// Gives back a reference to the engine, and answers how many are left.
    virtual int Release() = 0;

    /// Initialises the voice and the video engine: 0 only when both succeed.
    virtual int Init() = 0;
    /// Terminates the voice engine.
    virtual int Terminate() = 0;

    /// 0-9.
    virtual int GetSpeechInputLevel(std::uint32_t& level) = 0;
    virtual int GetSpeechOutputLevel(std::uint32_t& level) = 0;
    virtual int SetMicrophoneMute(bool enable) = 0;
    virtual int GetMicrophoneMute(bool& enabled) = 0;
    virtual int SetSpeakerMute(bool enable) = 0;
    virtual int GetSpeakerMute(bool& enabled) = 0;
    /// Records silence in place of the microphone's sound.
    virtual int SetInputMute(bool enable) = 0;
    virtual int GetInputMute(bool& enabled) = 0;
    virtual int SetOutputMute(bool enable) = 0;
    virtual int GetOutputMute(bool& enabled) = 0;
    /// Volumes are 0-255.
    virtual int SetSpeakerVolume(std::uint32_t volume) = 0;
    virtual int GetSpeakerVolume(std::uint32_t& volume) = 0;
    virtual int SetMicVolume(std::uint32_t volume) = 0;
    virtual int GetMicVolume(std::uint32_t& volume) = 0;
    /// 0-10.
    virtual int SetInputVolumeScaling(float scaling) = 0;
    virtual int GetInputVolumeScaling(float& scaling) = 0;
    virtual int SetOutputVolumeScaling(float scaling) = 0;
    virtual int GetOutputVolumeScaling(float& scaling) = 0;

    /// The engine does no voice processing of its own choosing: these change nothing and answer -1.
    virtual int SetAGC(bool enable, int mode) = 0;
    virtual int GetAGC() = 0;
    virtual int SetNs(bool enable, int mode) = 0;
    virtual int GetNs() = 0;
    virtual int SetVAD(bool enable, bool disableDtx, int mode) = 0;
    virtual int GetVAD() = 0;
    virtual int SetEcho(bool enable, int mode) = 0;
    virtual int GetEcho() = 0;
    virtual int SetAECMMode(int mode) = 0;

    /// One recording at a time. A file-name recording is MP3 whatever the format; `notify` is borrowed until the
    /// recording stops, and may be null.
    virtual int StartRecordingMicrophone(const char* fileNameUtf8, int format, ZtFileNotify* notify) = 0;
    /// Borrows the stream until the recording stops.
    virtual int StartRecordingMicrophone(WriteStream* stream, int format, ZtFileNotify* notify) = 0;
    /// 0 also when nothing records.
    virtual int StopRecordingMicrophone() = 0;
    virtual bool IsRecordingMicrophone() = 0;
    /// Of a file-name recording, without its pauses.
    virtual std::int32_t RecordingMicrophoneDurationMs() = 0;
    virtual int PauseRecordingMicrophone() = 0;
    virtual int ResumeRecordingMicrophone() = 0;
    virtual bool IsRecordingMicrophonePaused() = 0;

    virtual int GetNumOfRecordingDevices(std::int32_t& count) = 0;
    virtual int GetNumOfPlayoutDevices(std::int32_t& count) = 0;
    /// 128 bytes each.
    virtual int GetRecordingDeviceName(std::int32_t index, char name[128], char guid[128]) = 0;
    virtual int GetPlayoutDeviceName(std::int32_t index, char name[128], char guid[128]) = 0;
    /// Records both channels of the device.
    virtual int SetRecordingDevice(std::int32_t index) = 0;
    virtual int SetPlayoutDevice(std::int32_t index) = 0;
    virtual int StartAudioCapture() = 0;
    virtual int StopAudioCapture() = 0;
    virtual bool AudioCapturing() = 0;

    /// Sides are taken down to multiples of 16.
    virtual int StartVideoCapture(std::int32_t width, std::int32_t height) = 0;
    /// Stops and releases the camera.
    virtual int StopVideoCapture() = 0;
    virtual bool VideoCapturing() = 0;
    /// `window` is an X11 window id; the edges are fractions of it. The render id only names the call in the trace:
    /// a renderer shows the current camera.
    virtual int AddVideoRenderer(std::int32_t renderId, void* window, std::uint32_t zOrder, float left, float top,
                                 float right, float bottom) = 0;
    /// Borrows the renderer, which receives 32-bit ARGB on an engine thread until RemoveVideoRenderer(). One to a
    /// camera.
    virtual int AddVideoExternalRenderer(std::int32_t renderId, ZtExternalRenderer* renderer) = 0;
    virtual int RemoveVideoRenderer(std::int32_t renderId) = 0;
    /// The JPEG shown before the camera's first picture; null for none.
    virtual int SetVideoPreviewJPG(const char* fileNameUtf8) = 0;

    /// -1 past the last camera. `name` holds 64 bytes, `uniqueId` 128.
    virtual int GetVideoDevice(std::int32_t index, char* name, char* uniqueId) = 0;
    virtual int NumberOfVideoDevices() = 0;
    virtual int GetVideoDeviceInfo(std::int32_t index, VideoDeviceInfo& info) = 0;
    virtual int CurrentVideoDevice() = 0;
    /// Takes effect at the next StartVideoCapture().
    virtual int SetVideoDevice(std::int32_t index) = 0;

    /// Records the camera, and the microphone's processed sound when `withAudio`, into an MP4 file. 0 and nothing
    /// else while the camera already records.
    virtual int StartRecordingVideo(const char* fileNameUtf8, bool withAudio) = 0;
    /// 0 also when nothing records.
    virtual int StopRecordingVideo() = 0;
    virtual bool IsRecordingVideo() = 0;
    /// Without the pauses.
    virtual std::int32_t RecordingVideoDurationMs() = 0;
    virtual int PauseRecordingVideo() = 0;
    virtual int ResumeRecordingVideo() = 0;
    virtual bool IsRecordingVideoPaused() = 0;

protected:
    virtual ~MediaCapture() = default;
};

} // namespace ztav
