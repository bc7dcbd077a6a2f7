#pragma once

#include "media_engine/ztav/common_video/external_renderer.h"
#include "media_engine/ztav/common_video/video_codec.h"
#include "media_engine/ztav/common_video/video_types.h"
#include "media_engine/ztav/modules/audio_coding/audio_codec_info.h"

#include <cstdint>

namespace ztav {

class VideoCaptureModule;
class VoiceEngine;

/// The video half of the media engine: cameras and the consumers of their frames. A handle without operations of its
/// own; each interface has a reference count of its own, and Delete() refuses while any is held.
class VideoEngine
{
public:
    static VideoEngine* Create();
    /// False, and nothing deleted, while an interface is held or for a null pointer.
    static bool Delete(VideoEngine*& engine);

protected:
    VideoEngine() = default;
    virtual ~VideoEngine() = default;
};

/// What a caller asks of a camera, and what GetCaptureRealCapability() answers.
struct CaptureCapability
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t maxFPS = 0;
    RawVideoType rawType = RawVideoType::Unknown;
    std::int32_t codecType = 6; ///< Raw pictures.
    bool interlaced = false;
};

/// Where a caller pushes pictures into an external capture device.
class VideoEngineExternalCapture
{
public:
    /// A picture of the wrong length or size is refused with -1.
    virtual int IncomingFrame(const std::uint8_t* buffer, std::int32_t length, std::uint16_t width,
                              std::uint16_t height, RawVideoType type, std::int64_t captureTime = 0) = 0;

protected:
    virtual ~VideoEngineExternalCapture() = default;
};

/// Engine error codes that LastError() hands out.
enum class VideoEngineError : int {
    None = 0,
    ReleasedTooOften = 12004,
    NullVersionBuffer = 12005,
    RenderNoDevice = 12200,
    RenderAlreadyExists = 12201,
    RenderFormatUnsupported = 12202,
    RenderRefused = 12203,
    CaptureDeviceDoesNotExist = 12301,
    CaptureNotCapturing = 12304,
    CaptureAlreadyStarted = 12305,
    CaptureDeviceAlreadyAllocated = 12306,
    CaptureDeviceMaxAllocated = 12307,
    CaptureObserverAlreadyRegistered = 12308,
    CaptureObserverNotRegistered = 12309,
    CaptureDeviceFailed = 12310,
    CaptureNotSupported = 12311,
    FileNoDevice = 12402,
    FileStopNoDevice = 12412,
};

/// Told of what a capture device sees, on its capture thread.
class VideoEngineCaptureObserver
{
public:
    enum class Brightness : int { Normal = 0, Bright = 1, Dark = 2 };

    virtual void BrightnessAlarm(int captureId, Brightness brightness) = 0;

protected:
    virtual ~VideoEngineCaptureObserver() = default;
};

/// Unless they say otherwise, operations answer 0 or -1, and a failure leaves its code with LastError().
class VideoEngineBase
{
public:
    static VideoEngineBase* GetInterface(VideoEngine* engine);

    /// Answers the references left, or -1 once released too often.
    virtual int Release() = 0;
    virtual int Init() = 0;
    /// Borrows the voice engine, whose sound the camera recordings take.
    virtual int SetVoiceEngine(VoiceEngine* voiceEngine) = 0;
    /// Room for 1024 characters.
    virtual int GetVersion(char* version) = 0;
    /// And forgets it.
    virtual int LastError() = 0;

protected:
    virtual ~VideoEngineBase() = default;
};

/// Cameras and the capture devices made of them, with ids from -100 to -1.
class VideoEngineCapture
{
public:
    static VideoEngineCapture* GetInterface(VideoEngine* engine);

    virtual int Release() = 0;
    virtual int NumberOfCaptureDevices() = 0;
    /// -1 past the last camera.
    virtual int GetCaptureDevice(std::uint32_t index, char* name, std::uint32_t nameSize, char* uniqueId,
                                 std::uint32_t uniqueIdSize) = 0;
    virtual int AllocateCaptureDevice(const char* uniqueId, std::uint32_t uniqueIdLength, int& captureId) = 0;
    /// `external` lives as long as the device.
    virtual int AllocateExternalCaptureDevice(int& captureId, VideoEngineExternalCapture*& external) = 0;
    virtual int ReleaseCaptureDevice(int captureId) = 0;
    virtual int StartCapture(int captureId, const CaptureCapability& capability) = 0;
    /// 0 also when the device does not capture.
    virtual int StopCapture(int captureId) = 0;
    /// 0 while the device captures.
    virtual int IsCaptureStarted(int captureId) = 0;
    virtual int GetCaptureRealCapability(int captureId, CaptureCapability& capability) = 0;
    /// Pictures are cut to this aspect before they go on; 0 x 0 for none.
    virtual int SetVideoSize(int captureId, int width, int height) = 0;
    virtual int SetRotateCapturedFrames(int captureId, int degrees) = 0;
    virtual int SetCaptureDelay(int captureId, int delayMs) = 0;
    /// Not supported: -1.
    virtual int NumberOfCapabilities(const char* uniqueId, std::uint32_t uniqueIdLength) = 0;
    /// Tells the observer whenever the pictures turn dark, bright or normal.
    virtual int EnableBrightnessAlarm(int captureId, bool enable) = 0;
    /// Borrows the observer until it is deregistered; one to a device.
    virtual int RegisterObserver(int captureId, VideoEngineCaptureObserver& observer) = 0;
    virtual int DeregisterObserver(int captureId) = 0;

protected:
    virtual ~VideoEngineCapture() = default;
};

/// Shows a capture device's pictures.
class VideoEngineRender
{
public:
    static VideoEngineRender* GetInterface(VideoEngine* engine);

    virtual int Release() = 0;
    /// Borrows the renderer, which gets pictures of the type on a render thread until RemoveRenderer(). Only
    /// VideoType::ARGB.
    virtual int AddRenderer(int captureId, VideoType type, ExternalRenderer* renderer) = 0;
    virtual int RemoveRenderer(int captureId) = 0;
    virtual int StartRender(int captureId) = 0;
    virtual int StopRender(int captureId) = 0;

protected:
    virtual ~VideoEngineRender() = default;
};

/// Records a capture device, with the voice engine's microphone, into a movie file.
class VideoEngineFile
{
public:
    static VideoEngineFile* GetInterface(VideoEngine* engine);

    virtual int Release() = 0;
    /// One recording at a time. `audioPresent` says whether the microphone's sound is wanted; the pictures follow
    /// the wall clock without it. A recording that does not start leaves nothing behind.
    virtual int StartRecordingVideo(int captureId, const char* fileNameUtf8, const AudioCodecInfo& audio,
                                    bool audioPresent, const VideoCodec& video) = 0;
    /// Completes the file, also after its device has gone.
    virtual int StopRecordingVideo(int captureId) = 0;
    /// While a file is open.
    virtual bool IsRecordingVideo(int captureId) = 0;
    /// Without the pauses; 0 while nothing records.
    virtual std::int64_t RecordingDuration(int captureId) = 0;
    virtual int PauseRecording() = 0;
    virtual int ResumeRecording() = 0;
    virtual bool IsRecordingPaused() = 0;

protected:
    virtual ~VideoEngineFile() = default;
};

} // namespace ztav
