#pragma once

#include "media_engine/ztav/common_video/frame_cropper.h"
#include "media_engine/ztav/modules/video_capture/video_capture.h"
#include "media_engine/ztav/modules/video_processing/frame_stats.h"
#include "media_engine/ztav/modules/video_processing/video_processing_module.h"
#include "media_engine/ztav/system_wrappers/event.h"
#include "media_engine/ztav/system_wrappers/posix_thread.h"
#include "media_engine/ztav/video_engine/frame_provider.h"
#include "media_engine/ztav/video_engine/video_engine.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace ztav {

/// A capture device: takes its module's frames, and the pictures that a camera encoded itself, on the platform's
/// thread, hands the newest over to its own capture thread by swapping buffers, cuts them to the size set with
/// SetVideoSize() and delivers them to its consumers. The capture thread also runs the module's periodic step, whose
/// frame-rate and no-picture reports go to the observer.
class VideoEngineCapturer final : public VideoEngineFrameProviderBase,
                                  public VideoEngineExternalCapture,
                                  private VideoCaptureDataCallback,
                                  private VideoCaptureFeedBack
{
public:
    /// Null when no camera has the unique id.
    static std::unique_ptr<VideoEngineCapturer> CreateForCamera(int captureId, const char* uniqueId);
    static std::unique_ptr<VideoEngineCapturer> CreateExternal(int captureId);
    /// Over a module of the caller's, to which it adds a reference.
    static std::unique_ptr<VideoEngineCapturer> CreateForModule(int captureId, VideoCaptureModule& module);
    ~VideoEngineCapturer() override;

    int Start(const CaptureCapability& capability);
    int Stop();
    bool Started();
    int CaptureCapabilityOf(CaptureCapability& capability);
    int SetCaptureDelay(int delayMs);
    int SetRotation(int degrees);
    int SetVideoSize(int width, int height);
    /// The unique id of the camera.
    const char* CurrentDeviceName() const;
    /// -1 when it is on already, or off already.
    int EnableBrightnessAlarm(bool enable);
    /// -1 when one is registered already.
    int RegisterObserver(VideoEngineCaptureObserver& observer);
    int DeRegisterObserver();
    bool IsObserverRegistered();
    /// Follows the consumers' wishes: a running camera is restarted at the best format they ask for.
    void FrameCallbackChanged() override;

    int IncomingFrame(const std::uint8_t* buffer, std::int32_t length, std::uint16_t width, std::uint16_t height,
                      RawVideoType type, std::int64_t captureTime = 0) override;
    int IncomingFrameI420(const VideoFrameI420& frame, std::int64_t captureTime = 0) override;
    int SwapFrame(I420VideoFrame& frame) override;

private:
    VideoEngineCapturer(int captureId, VideoCaptureModule* module, VideoCaptureExternal* external);

    /// A picture that the camera encoded, with a buffer of its own that only grows.
    struct OwnedEncodedImage
    {
        EncodedImage image;
        std::vector<std::uint8_t> bytes;

        void CopyFrom(const EncodedImage& other)
        {
            if (bytes.size() < other.length)
                bytes.resize(other.length);
            image = other;
            std::copy(other.buffer, other.buffer + other.length, bytes.begin());
            image.buffer = bytes.data();
            image.size = static_cast<std::uint32_t>(bytes.size());
        }
        void Clear()
        {
            image.length = 0;
            image.frameType = VideoFrameType::Delta;
        }
    };

    void OnIncomingCapturedFrame(std::int32_t id, I420VideoFrame& frame) override;
    void OnIncomingEncodedFrame(std::int32_t id, const EncodedImage& image) override;
    void OnCaptureDelayChanged(std::int32_t id, std::int32_t delayMs) override;
    void OnCaptureFrameRate(std::int32_t id, std::uint32_t frameRate) override;
    void OnNoPictureAlarm(std::int32_t id, VideoCaptureFeedBack::Alarm alarm) override;

    int StartAtBestFormat();
    void ResetRequested();
    bool CaptureStep();
    void DeliverWaiting();
    void DeliverI420Frame(I420VideoFrame& frame);
    /// Under the deliver lock.
    void MeasureBrightness(const I420VideoFrame& frame);
    void ReportBrightness();

    VideoCaptureModule* const m_module; ///< One reference of ours.
    VideoCaptureExternal* const m_external;
    CriticalSection m_captureLock;
    CriticalSection m_deliverLock;
    std::unique_ptr<Event> m_captureEvent = Event::Create();
    std::unique_ptr<PosixThread> m_thread;
    std::atomic<bool> m_alive{true};
    I420VideoFrame m_capturedFrame; ///< The newest frame, waiting; zero size when none waits.
    I420VideoFrame m_deliverFrame;
    OwnedEncodedImage m_capturedEncoded;
    OwnedEncodedImage m_deliverEncoded;
    CriticalSection m_incomingLock;
    I420VideoFrame m_incomingFrame;
    CaptureCapability m_requested;
    FrameCropper m_cropper;
    struct CropTarget
    {
        int width = 0;
        int height = 0;
    };
    /// Set from any thread, also under the provider lock, which the capture thread takes inside the deliver lock.
    std::atomic<CropTarget> m_cropTarget{};
    /// Present while the brightness alarm is on.
    std::unique_ptr<VideoProcessingModule> m_processing;
    FrameStats m_brightnessStats;
    std::atomic<VideoEngineCaptureObserver::Brightness> m_currentBrightness{
        VideoEngineCaptureObserver::Brightness::Normal};
    VideoEngineCaptureObserver::Brightness m_reportedBrightness = VideoEngineCaptureObserver::Brightness::Normal;
    CriticalSection m_observerLock;
    VideoEngineCaptureObserver* m_observer = nullptr;
};

} // namespace ztav
