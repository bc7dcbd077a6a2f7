#pragma once

#include "media_engine/ztav/common_video/scaler.h"
#include "media_engine/ztav/modules/video_capture/frame_arrivals.h"
#include "media_engine/ztav/modules/video_capture/video_capture.h"
#include "media_engine/ztav/system_wrappers/atomic32.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"

#include <atomic>
#include <string>
#include <vector>

namespace ztav {

/// What every capture module does with a picture: checks its length, cuts it to 16:9, converts it to I420, scales it
/// to the target size, stamps its render time and hands it to the data callback. A platform module derives from it
/// and starts and stops the camera; by itself it is the module that a caller feeds.
class VideoCaptureImpl : public VideoCaptureModule
{
public:
    VideoCaptureImpl(std::int32_t id, const char* uniqueId);

    std::int32_t ChangeUniqueId(std::int32_t id) override;
    /// Every 300 ms.
    std::int32_t TimeUntilNextProcess() override;
    /// Raises or clears the no-picture alarm and reports the frame rate about once a second.
    std::int32_t Process() override;

    std::int32_t AddRef() override { return ++m_references; }
    std::int32_t Release() override;

    std::int32_t RegisterCaptureDataCallback(VideoCaptureDataCallback& callback) override;
    std::int32_t DeRegisterCaptureDataCallback() override;
    std::int32_t RegisterCaptureCallback(VideoCaptureFeedBack& feedback) override;
    std::int32_t DeRegisterCaptureCallback() override;
    std::int32_t EnableFrameRateCallback(bool enable) override;
    std::int32_t EnableNoPictureAlarm(bool enable) override;

    /// A fed module stores the request and has nothing to start.
    std::int32_t StartCapture(const VideoCaptureCapability& capability) override;
    std::int32_t StopCapture() override { return -1; }
    bool CaptureStarted() override { return false; }
    std::int32_t CaptureSettings(VideoCaptureCapability&) override { return -1; }
    const char* CurrentDeviceName() const override { return m_uniqueId.c_str(); }

    std::int32_t SetCaptureDelay(std::int32_t delayMs) override;
    std::int32_t CaptureDelay() override;
    std::int32_t SetCaptureRotation(int rotationCode) override;

    std::int32_t IncomingFrame(const std::uint8_t* data, std::int32_t length, const VideoCaptureCapability& frameInfo,
                               std::int64_t captureTime = 0, bool keyFrame = false) override;
    std::int32_t IncomingFrameI420(const I420VideoFrame& frame, std::int64_t captureTime = 0) override;

    /// The size that pictures are scaled to; the platform sets it when the camera starts.
    std::int32_t SetTargetResolution(std::int32_t width, std::int32_t height);

protected:
    ~VideoCaptureImpl() override;

    /// A picture whose rows are `bytesPerLine` apart, as a driver lays them out: the padding beyond the width is
    /// dropped before IncomingFrame() takes it.
    std::int32_t IncomingPaddedFrame(const std::uint8_t* data, size_t length, std::uint32_t bytesPerLine,
                                     const VideoCaptureCapability& frameInfo);

    std::atomic<std::int32_t> m_id;
    CriticalSection m_apiLock;

private:
    /// Changes what the platform thread reads, under the API and callback locks.
    template <typename Change>
    std::int32_t UnderBothLocks(Change change);
    std::int32_t IncomingRawFrame(const std::uint8_t* data, std::int32_t length,
                                  const VideoCaptureCapability& frameInfo, std::int64_t captureTime);
    std::int32_t IncomingEncodedFrame(const std::uint8_t* data, std::int32_t length,
                                      const VideoCaptureCapability& frameInfo, bool keyFrame);
    std::int32_t DeliverCapturedFrame(I420VideoFrame& frame, std::int64_t captureTime);

    const std::string m_uniqueId;
    Atomic32 m_references{0};
    CriticalSection m_callbackLock;
    VideoCaptureDataCallback* m_dataCallback = nullptr;
    VideoCaptureFeedBack* m_feedback = nullptr;
    bool m_frameRateReports = false;
    bool m_noPictureAlarm = false;
    VideoCaptureFeedBack::Alarm m_alarm = VideoCaptureFeedBack::Alarm::Cleared;
    TickTime m_lastProcessNs;
    TickTime m_lastRateReportNs;
    /// The newest arrival at the last step.
    TickTime m_newestAtLastProcess = 0;
    FrameArrivals m_arrivals;
    std::int32_t m_captureDelay = 0;
    std::int32_t m_reportedDelay = 0;
    int m_rotationDegrees = 0;
    VideoCaptureCapability m_requested;
    std::int32_t m_targetWidth = 0;
    std::int32_t m_targetHeight = 0;
    std::int64_t m_lastRenderTimeMs = 0;
    /// NTP time in ms minus the tick clock in ms, taken at creation.
    const std::int64_t m_ntpToTickMs;
    I420VideoFrame m_captureFrame;
    I420VideoFrame m_scaledFrame;
    Scaler m_scaler;
    std::vector<std::uint8_t> m_packed;
};

} // namespace ztav
