#include "media_engine/ztav/modules/video_capture/v4l2/v4l2_capture.h"

#include "media_engine/ztav/modules/video_capture/v4l2/v4l2_device.h"
#include "media_engine/ztav/system_wrappers/log_message.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace ztav::v4l2 {
namespace {

constexpr std::uint32_t kBufferCount = 4;
/// How long the delivery thread waits for a picture before it looks whether it should stop.
constexpr int kPollMs = 100;
/// What a camera's pictures are reported to lag behind the scene they show.
constexpr std::int32_t kCaptureDelayMs = 120;

VideoCaptureCapability UnstartedFormat()
{
    VideoCaptureCapability format;
    format.width = 352;
    format.height = 288;
    format.maxFPS = 30;
    return format;
}

} // namespace

V4l2Capture::V4l2Capture(std::int32_t id, const char* node)
    : VideoCaptureImpl(id, node)
    , m_wake(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
    , m_format(UnstartedFormat())
{}

V4l2Capture::~V4l2Capture()
{
    StopCapture();
    if (m_wake >= 0)
        close(m_wake);
}

std::int32_t V4l2Capture::StartCapture(const VideoCaptureCapability& capability)
{
    const CriticalSectionScope stream(m_streamLock);
    if (m_started)
        return 0;
    VideoCaptureImpl::StartCapture(capability);
    SetCaptureDelay(kCaptureDelayMs);
    auto info = VideoCaptureFactory::CreateDeviceInfo(m_id);
    VideoCaptureCapability format;
    if (info->GetBestMatchedCapability(CurrentDeviceName(), capability, format) < 0 || !OpenStream(format))
        return -1;
    SetTargetResolution(capability.width, capability.height);
    m_started = true;
    m_thread = PosixThread::Create([this] { return DeliverNext(); }, "VideoCaptureThread");
    if (!m_thread->Start()) {
        m_thread.reset();
        m_started = false;
        CloseStream();
        return -1;
    }
    return 0;
}

bool V4l2Capture::OpenStream(const VideoCaptureCapability& format)
{
    m_fd = open(CurrentDeviceName(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
        return false;
    v4l2_format wanted{};
    wanted.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    wanted.fmt.pix.width = static_cast<std::uint32_t>(format.width);
    wanted.fmt.pix.height = static_cast<std::uint32_t>(format.height);
    wanted.fmt.pix.pixelformat = PixelFormatOf(format.rawType);
    wanted.fmt.pix.field = V4L2_FIELD_ANY;
    v4l2_requestbuffers request{};
    request.count = kBufferCount;
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    if (Ioctl(m_fd, VIDIOC_S_FMT, &wanted) != 0 || Ioctl(m_fd, VIDIOC_REQBUFS, &request) != 0 || request.count == 0) {
        CloseStream();
        return false;
    }
    m_format = format;
    m_format.width = static_cast<std::int32_t>(wanted.fmt.pix.width);
    m_format.height = static_cast<std::int32_t>(wanted.fmt.pix.height);
    m_format.rawType = RawTypeOf(wanted.fmt.pix.pixelformat);
    m_bytesPerLine = wanted.fmt.pix.bytesperline;
    for (std::uint32_t i = 0; i < request.count; ++i) {
        v4l2_buffer buffer{};
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        buffer.index = i;
        if (Ioctl(m_fd, VIDIOC_QUERYBUF, &buffer) != 0) {
            CloseStream();
            return false;
        }
        void* start = mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, buffer.m.offset);
        if (start == MAP_FAILED || Ioctl(m_fd, VIDIOC_QBUF, &buffer) != 0) {
            if (start != MAP_FAILED)
                munmap(start, buffer.length);
            CloseStream();
            return false;
        }
        m_buffers.push_back({start, buffer.length});
    }
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (Ioctl(m_fd, VIDIOC_STREAMON, &type) != 0) {
        ZTAV_LOG(Error) << "The camera " << CurrentDeviceName() << " does not start streaming.";
        CloseStream();
        return false;
    }
    return true;
}

void V4l2Capture::CloseStream()
{
    if (m_fd < 0)
        return;
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    Ioctl(m_fd, VIDIOC_STREAMOFF, &type);
    for (const Buffer& buffer : m_buffers)
        munmap(buffer.start, buffer.length);
    m_buffers.clear();
    close(m_fd);
    m_fd = -1;
}

std::int32_t V4l2Capture::StopCapture()
{
    const CriticalSectionScope stream(m_streamLock);
    if (!m_started)
        return 0;
    m_started = false;
    if (m_thread) {
        const std::uint64_t one = 1;
        if (m_wake >= 0 && write(m_wake, &one, sizeof one) < 0)
            ZTAV_LOG(Warning) << "The delivery thread of " << CurrentDeviceName() << " is stopped at its next turn.";
        m_thread->Stop();
        m_thread.reset();
    }
    CloseStream();
    std::uint64_t pending = 0;
    if (m_wake >= 0 && read(m_wake, &pending, sizeof pending) < 0 && errno != EAGAIN)
        ZTAV_LOG(Warning) << "The wake-up of " << CurrentDeviceName() << " could not be read.";
    return 0;
}

bool V4l2Capture::CaptureStarted()
{
    return m_started;
}

std::int32_t V4l2Capture::CaptureSettings(VideoCaptureCapability& settings)
{
    const CriticalSectionScope stream(m_streamLock);
    settings = m_format;
    return 0;
}

bool V4l2Capture::DeliverNext()
{
    if (!m_started)
        return false;
    pollfd wait[] = {{m_fd, POLLIN, 0}, {m_wake, POLLIN, 0}};
    if (poll(wait, m_wake >= 0 ? 2 : 1, kPollMs) <= 0)
        return true;
    if (!m_started)
        return false;
    if (wait[0].revents & (POLLERR | POLLHUP | POLLNVAL))
        return false;
    if (!(wait[0].revents & POLLIN))
        return true;
    v4l2_buffer buffer{};
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    if (Ioctl(m_fd, VIDIOC_DQBUF, &buffer) != 0)
        return errno == EAGAIN;
    if (buffer.index < m_buffers.size() && !(buffer.flags & V4L2_BUF_FLAG_ERROR))
        IncomingPaddedFrame(static_cast<const std::uint8_t*>(m_buffers[buffer.index].start), buffer.bytesused,
                            m_bytesPerLine, m_format);
    return Ioctl(m_fd, VIDIOC_QBUF, &buffer) == 0;
}

} // namespace ztav::v4l2
