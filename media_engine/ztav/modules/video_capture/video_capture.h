#pragma once

#include "media_engine/ztav/common_video/encoded_image.h"
#include "media_engine/ztav/common_video/i420_video_frame.h"
#include "media_engine/ztav/common_video/video_types.h"
#include "media_engine/ztav/modules/module.h"

#include <cstdint>
#include <memory>

namespace ztav {

/// One format of a camera, or what a caller asks of one.
struct VideoCaptureCapability
{
    /// Raw pictures, as against pictures that the camera has encoded.
    static constexpr int kRawCodec = 6;
    static constexpr int kH264Codec = 1;

    std::int32_t width = 0;
    std::int32_t height = 0; ///< Negative for a bottom-up picture.
    std::int32_t maxFPS = 0;
    std::int32_t expectedCaptureDelay = 0; ///< ms
    RawVideoType rawType = RawVideoType::Unknown;
    std::int32_t codecType = kRawCodec;
    bool interlaced = false;
};

/// Where a capture module's I420 frames go: the engine's capturer. Called on the platform's delivery thread.
class VideoCaptureDataCallback
{
public:
    virtual ~VideoCaptureDataCallback() = default;

    /// May take the picture out of the frame.
    virtual void OnIncomingCapturedFrame(std::int32_t id, I420VideoFrame& frame) = 0;
    /// A picture that the camera encoded itself; its buffer is valid during the call only.
    virtual void OnIncomingEncodedFrame(std::int32_t id, const EncodedImage& image) = 0;
    virtual void OnCaptureDelayChanged(std::int32_t id, std::int32_t delayMs) = 0;
};

/// What a capture module's periodic step tells of its pictures, on the thread that runs the step.
class VideoCaptureFeedBack
{
public:
    enum class Alarm : std::int32_t { Raised = 0, Cleared = 1 };

    virtual ~VideoCaptureFeedBack() = default;

    virtual void OnCaptureFrameRate(std::int32_t id, std::uint32_t frameRate) = 0;
    /// Raised when a step finds no new picture, cleared by the next step that finds one.
    virtual void OnNoPictureAlarm(std::int32_t id, Alarm alarm) = 0;
};

/// Where pictures that a caller has of its own enter a capture module.
class VideoCaptureExternal
{
public:
    /// `captureTime` is the NTP time in ms, 0 for now. Answers 0, or -1 for a picture of the wrong length or size.
    /// A picture of codec type H.264 goes on as it is, a key frame when `keyFrame` says so.
    virtual std::int32_t IncomingFrame(const std::uint8_t* data, std::int32_t length,
                                       const VideoCaptureCapability& frameInfo, std::int64_t captureTime = 0,
                                       bool keyFrame = false) = 0;
    virtual std::int32_t IncomingFrameI420(const I420VideoFrame& frame, std::int64_t captureTime = 0) = 0;

protected:
    virtual ~VideoCaptureExternal() = default;
};

/// A camera, or the stand-in for one that a caller feeds. Reference counted: a new module has no reference, its user
/// takes the first, and the last Release() destroys it. Its periodic step, which its owner runs, measures the frame
/// rate and watches for pictures that stop.
class VideoCaptureModule : public Module, public VideoCaptureExternal
{
public:
    virtual std::int32_t AddRef() = 0;
    virtual std::int32_t Release() = 0;

    /// Borrows the callback until it is deregistered.
    virtual std::int32_t RegisterCaptureDataCallback(VideoCaptureDataCallback& callback) = 0;
    virtual std::int32_t DeRegisterCaptureDataCallback() = 0;
    /// Borrows the feedback until it is deregistered.
    virtual std::int32_t RegisterCaptureCallback(VideoCaptureFeedBack& feedback) = 0;
    virtual std::int32_t DeRegisterCaptureCallback() = 0;
    virtual std::int32_t EnableFrameRateCallback(bool enable) = 0;
    virtual std::int32_t EnableNoPictureAlarm(bool enable) = 0;

    virtual std::int32_t StartCapture(const VideoCaptureCapability& capability) = 0;
    virtual std::int32_t StopCapture() = 0;
    virtual bool CaptureStarted() = 0;
    /// What the camera delivers while it captures.
    virtual std::int32_t CaptureSettings(VideoCaptureCapability& settings) = 0;
    /// The camera's unique id.
    virtual const char* CurrentDeviceName() const = 0;

    virtual std::int32_t SetCaptureDelay(std::int32_t delayMs) = 0;
    virtual std::int32_t CaptureDelay() = 0;
    /// Codes 0, 5, 10 and 15 turn pictures by 0, 90, 180 and 270 degrees.
    virtual std::int32_t SetCaptureRotation(int rotationCode) = 0;

protected:
    ~VideoCaptureModule() override = default;
};

/// Which cameras exist and what they offer.
class VideoCaptureDeviceInfo
{
public:
    virtual ~VideoCaptureDeviceInfo() = default;

    virtual std::uint32_t NumberOfDevices() = 0;
    /// Zero-terminated UTF-8, cut to the sizes given; `productId` may be null.
    virtual std::int32_t GetDeviceName(std::uint32_t index, char* name, std::uint32_t nameSize, char* uniqueId,
                                       std::uint32_t uniqueIdSize, char* productId = nullptr,
                                       std::uint32_t productIdSize = 0) = 0;
    virtual std::int32_t NumberOfCapabilities(const char* uniqueId) = 0;
    virtual std::int32_t GetCapability(const char* uniqueId, std::uint32_t number,
                                       VideoCaptureCapability& capability) = 0;
    /// The rotation code of the camera's mounting; -1 when it is unknown.
    virtual std::int32_t GetOrientation(const char* uniqueId, int& rotationCode) = 0;
    /// Answers the index of the format nearest to `requested`, or -1.
    virtual std::int32_t GetBestMatchedCapability(const char* uniqueId, const VideoCaptureCapability& requested,
                                                  VideoCaptureCapability& resulting) = 0;
};

/// What gives the engine its cameras: the V4L2 devices of this machine, or a test's stand-in.
class VideoCapturePlatform
{
public:
    virtual ~VideoCapturePlatform() = default;

    virtual std::unique_ptr<VideoCaptureDeviceInfo> CreateDeviceInfo(std::int32_t id) = 0;
    /// Null when no camera has that unique id.
    virtual VideoCaptureModule* Create(std::int32_t id, const char* uniqueId) = 0;
};

/// The three factories of capture modules. Each camera module comes from the installed platform.
class VideoCaptureFactory
{
public:
    VideoCaptureFactory() = delete;

    static VideoCaptureModule* Create(std::int32_t id, const char* uniqueId);
    static std::unique_ptr<VideoCaptureDeviceInfo> CreateDeviceInfo(std::int32_t id);
    /// A module fed through `external`, which lives as long as the module.
    static VideoCaptureModule* Create(std::int32_t id, VideoCaptureExternal*& external);

    /// Installs a platform in place of V4L2, for modules made from now on; null goes back to V4L2.
    static void Replace(std::shared_ptr<VideoCapturePlatform> platform);
};

} // namespace ztav
