#pragma once

#include "media_engine/ztav/common_video/external_renderer.h"
#include "media_engine/ztav/common_video/i420_video_frame.h"
#include "media_engine/ztav/common_video/video_codec.h"
#include "media_engine/ztav/common_video/video_types.h"
#include "media_engine/ztav/modules/audio_coding/audio_codec_info.h"

#include <cstdint>

namespace ztav {

class VideoCaptureModule;
class VideoRender;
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

/// An I420 picture in planes of the caller's; the strides are in bytes.
struct VideoFrameI420
{
    const std::uint8_t* yPlane = nullptr;
    const std::uint8_t* uPlane = nullptr;
    const std::uint8_t* vPlane = nullptr;
    std::int32_t yPitch = 0;
    std::int32_t uPitch = 0;
    std::int32_t vPitch = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
};

/// Where a caller pushes pictures into an external capture device. Capture times are NTP times in ms, 0 for now.
class VideoEngineExternalCapture
{
public:
    /// A picture of the wrong length or size is refused with -1.
    virtual int IncomingFrame(const std::uint8_t* buffer, std::int32_t length, std::uint16_t width,
                              std::uint16_t height, RawVideoType type, std::int64_t captureTime = 0) = 0;
    /// Copies the planes.
    virtual int IncomingFrameI420(const VideoFrameI420& frame, std::int64_t captureTime = 0) = 0;
    /// Takes the frame at its render time, and clears its times.
    virtual int SwapFrame(I420VideoFrame& frame) = 0;

protected:
    virtual ~VideoEngineExternalCapture() = default;
};

/// Engine error codes that LastError() hands out.
enum class VideoEngineError : int {
    None = 0,
    ReleasedTooOften = 12004,
    NullVersionBuffer = 12005,
    CodecNoSuchIndex = 12100,
    CodecInvalid = 12103,
    CodecRefused = 12107,
    RenderNoDevice = 12200,
    RenderAlreadyExists = 12201,
    RenderFormatUnsupported = 12202,
    RenderRefused = 12203,
    CaptureAlreadyConnected = 12300,
    CaptureDeviceDoesNotExist = 12301,
    CaptureNotConnected = 12303,
    CaptureNotCapturing = 12304,
    CaptureAlreadyStarted = 12305,
    CaptureDeviceAlreadyAllocated = 12306,
    CaptureDeviceMaxAllocated = 12307,
    CaptureObserverAlreadyRegistered = 12308,
    CaptureObserverNotRegistered = 12309,
    CaptureDeviceFailed = 12310,
    CaptureNotSupported = 12311,
    ImageNotI420 = 12401,
    FileNoDevice = 12402,
    FileStopNoDevice = 12412,
    ImageNoRenderer = 12412,
    ImageUnreadable = 12413,
    ImageNotConverted = 12414,
    ImageTimeoutRefused = 12415,
    ImageStartRefused = 12416,
};

/// Told of what a capture device sees, on its capture thread.
class VideoEngineCaptureObserver
{
public:
    enum class Brightness : int { Normal = 0, Bright = 1, Dark = 2 };
    enum class NoPicture : int { Raised = 0, Cleared = 1 };

    virtual void BrightnessAlarm(int captureId, Brightness brightness) = 0;
    /// About once a second.
    virtual void CapturedFrameRate(int captureId, std::uint8_t frameRate) = 0;
    /// Raised once pictures stop for a moment, and cleared when they come again.
    virtual void NoPictureAlarm(int captureId, NoPicture alarm) = 0;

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
    /// Over a module of the caller's, which the device holds a reference to.
    virtual int AllocateCaptureDevice(VideoCaptureModule& module, int& captureId) = 0;
    virtual int ReleaseCaptureDevice(int captureId) = 0;
    /// Makes the engine's encoder a consumer of the device; one device at a time.
    virtual int ConnectCaptureDevice(int captureId) = 0;
    virtual int DisconnectCaptureDevice() = 0;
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
    /// These three are not supported: -1.
    virtual int NumberOfCapabilities(const char* uniqueId, std::uint32_t uniqueIdLength) = 0;
    virtual int GetCaptureCapability(const char* uniqueId, std::uint32_t uniqueIdLength, std::uint32_t number,
                                     CaptureCapability& capability) = 0;
    virtual int ShowCaptureSettingsDialogBox(const char* uniqueId, std::uint32_t uniqueIdLength, const char* title) = 0;
    /// How far the camera is turned in its mounting: 0, 90, 180 or 270.
    virtual int GetOrientation(const char* uniqueId, int& degrees) = 0;
    /// Tells the observer whenever the pictures turn dark, bright or normal.
    virtual int EnableBrightnessAlarm(int captureId, bool enable) = 0;
    /// Borrows the observer until it is deregistered; one to a device.
    virtual int RegisterObserver(int captureId, VideoEngineCaptureObserver& observer) = 0;
    virtual int DeregisterObserver(int captureId) = 0;

protected:
    virtual ~VideoEngineCapture() = default;
};

/// Told of the encoder's output. Stored, but the engine's encoder never sends, so it is never called.
class VideoEngineEncoderObserver
{
public:
    virtual void OutgoingRate(int captureId, unsigned int framerate, unsigned int bitrate) = 0;

protected:
    virtual ~VideoEngineEncoderObserver() = default;
};

/// The codecs, and the settings of the engine's one encoder. Bit rates are in kbit/s.
class VideoEngineCodec
{
public:
    static VideoEngineCodec* GetInterface(VideoEngine* engine);

    virtual int Release() = 0;
    virtual int NumberOfCodecs() const = 0;
    virtual int GetCodec(std::uint8_t listNumber, VideoCodec& codec) const = 0;
    /// Checks the settings (12103) and hands them to the encoder (12107). A max bit rate of 0 is derived from the
    /// size and the frame rate, and the start bit rate is kept between the min and max.
    virtual int SetSendCodec(const VideoCodec& codec) = 0;
    /// -1 before the base interface's Init().
    virtual int GetSendCodec(VideoCodec& codec) const = 0;
    /// Not supported: -1.
    virtual int GetCodecConfigParameters(unsigned char* buffer, int& length) const = 0;
    /// Only switching scaling off is supported.
    virtual int SetImageScaleStatus(bool enable) = 0;
    /// Borrows the observer; -1 while another is set.
    virtual int RegisterEncoderObserver(VideoEngineEncoderObserver& observer) = 0;
    virtual int DeregisterEncoderObserver() = 0;
    /// The three below are not supported: -1.
    virtual int SendKeyFrame() = 0;
    virtual int StartDebugRecording(const char* fileNameUtf8) = 0;
    virtual int StopDebugRecording() = 0;

protected:
    virtual ~VideoEngineCodec() = default;
};

/// A still picture handed in by a caller: I420 (type 0) alone is taken.
struct VideoEnginePicture
{
    const std::uint8_t* data = nullptr;
    std::uint32_t size = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::int32_t type = 0;
};

/// Shows a capture device's pictures, in a window or on an external renderer. Render ids are capture ids; the
/// remote operations are for renderers of other ids, which this engine does not make.
class VideoEngineRender
{
public:
    static VideoEngineRender* GetInterface(VideoEngine* engine);

    virtual int Release() = 0;
    /// Borrows a module of the caller's, which then draws every renderer of its window.
    virtual int RegisterVideoRenderModule(VideoRender& module) = 0;
    virtual int DeRegisterVideoRenderModule(VideoRender& module) = 0;
    /// Draws into `window`, an X11 window id, at the edges given, from 0 to 1; lower z-orders lie on top.
    virtual int AddRenderer(int renderId, void* window, std::uint32_t zOrder, float left, float top, float right,
                            float bottom) = 0;
    virtual int RemoveRenderer(int renderId) = 0;
    virtual int RemoveAllRenderers() = 0;
    /// Pictures are shown only between these two.
    virtual int StartRender(int renderId) = 0;
    virtual int StopRender(int renderId) = 0;
    virtual int SetExpectedRenderDelay(int renderId, std::int32_t delayMs) = 0;
    virtual int ConfigureRender(int renderId, std::uint32_t zOrder, float left, float top, float right,
                                float bottom) = 0;
    virtual int MirrorRenderStream(int renderId, bool enable, bool mirrorXAxis, bool mirrorYAxis) = 0;
    /// Borrows the renderer, which gets pictures of the type on a render thread until RemoveRenderer(). IYUV and
    /// MJPEG and the types after it are refused.
    virtual int AddRenderer(int renderId, RawVideoType type, ExternalRenderer* renderer) = 0;
    /// Shown until the first picture comes: a JPEG file, or a picture.
    virtual int SetRenderStartImage(int renderId, const char* fileNameUtf8) = 0;
    virtual int SetRenderStartImage(int renderId, const VideoEnginePicture& picture) = 0;
    virtual int SetRemoteRenderStartImage(const char* fileNameUtf8) = 0;
    virtual int SetRemoteRenderStartImage(const VideoEnginePicture& picture) = 0;
    /// Shown once no picture has come for the time, from 33 ms to 100 s.
    virtual int SetRenderTimeoutImage(int renderId, const char* fileNameUtf8, std::uint32_t timeoutMs) = 0;
    virtual int SetRenderTimeoutImage(int renderId, const VideoEnginePicture& picture, std::uint32_t timeoutMs) = 0;
    virtual int SetRemoteRenderTimeoutImage(const char* fileNameUtf8, std::uint32_t timeoutMs) = 0;
    virtual int SetRemoteRenderTimeoutImage(const VideoEnginePicture& picture, std::uint32_t timeoutMs) = 0;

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
