#pragma once

#include "media_engine/ztav/modules/video_capture/video_capture_impl.h"
#include "media_engine/ztav/system_wrappers/posix_thread.h"

#include <atomic>
#include <memory>
#include <vector>

namespace ztav::v4l2 {

/// A camera of the kernel's video interface, streaming through memory-mapped buffers on a delivery thread of its own.
class V4l2Capture final : public VideoCaptureImpl
{
public:
    V4l2Capture(std::int32_t id, const char* node);

    std::int32_t StartCapture(const VideoCaptureCapability& capability) override;
    std::int32_t StopCapture() override;
    bool CaptureStarted() override;
    std::int32_t CaptureSettings(VideoCaptureCapability& settings) override;

private:
    ~V4l2Capture() override;

    struct Buffer
    {
        void* start = nullptr;
        size_t length = 0;
    };

    bool OpenStream(const VideoCaptureCapability& format);
    void CloseStream();
    /// One turn of the delivery thread; false once the camera has gone or the capture stops.
    bool DeliverNext();
    /// Never held by the delivery thread, which is stopped under it.
    CriticalSection m_streamLock;
    int m_fd = -1;
    /// Wakes the delivery thread from its wait for a picture, so that stopping does not wait the wait out.
    int m_wake = -1;
    std::vector<Buffer> m_buffers;
    /// What the camera was set to; the size and rate of an unstarted camera until it starts.
    VideoCaptureCapability m_format;
    std::uint32_t m_bytesPerLine = 0;
    std::unique_ptr<PosixThread> m_thread;
    std::atomic<bool> m_started{false};
};

} // namespace ztav::v4l2
