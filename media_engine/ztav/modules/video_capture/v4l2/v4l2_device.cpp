#include "media_engine/ztav/modules/video_capture/v4l2/v4l2_device.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace ztav::v4l2 {
namespace {

// The engine names packed RGB formats by the order of their bytes in a little-endian word, the kernel by their order
// in memory: the engine's RGB24 is blue, green, red in memory, its ARGB blue, green, red, alpha and its BGRA alpha,
// red, green, blue.
constexpr std::pair<std::uint32_t, RawVideoType> kPixelFormats[] = {
    {V4L2_PIX_FMT_NV12, RawVideoType::NV12},   {V4L2_PIX_FMT_YUYV, RawVideoType::YUY2},
    {V4L2_PIX_FMT_UYVY, RawVideoType::UYVY},   {V4L2_PIX_FMT_MJPEG, RawVideoType::MJPEG},
    {V4L2_PIX_FMT_YUV420, RawVideoType::I420}, {V4L2_PIX_FMT_BGR24, RawVideoType::RGB24},
    {V4L2_PIX_FMT_ABGR32, RawVideoType::ARGB}, {V4L2_PIX_FMT_ARGB32, RawVideoType::BGRA},
};

/// Frame rate for a size with no interval list.
constexpr int kDefaultFps = 30;

class Node
{
public:
    explicit Node(const std::string& path)
        : m_fd(open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC))
    {}
    ~Node()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    int fd() const { return m_fd; }

private:
    const int m_fd;
};

int FastestRate(int fd, std::uint32_t pixelFormat, std::uint32_t width, std::uint32_t height)
{
    v4l2_frmivalenum interval{};
    interval.pixel_format = pixelFormat;
    interval.width = width;
    interval.height = height;
    int fps = 0;
    for (; Ioctl(fd, VIDIOC_ENUM_FRAMEINTERVALS, &interval) == 0; ++interval.index) {
        if (interval.type != V4L2_FRMIVAL_TYPE_DISCRETE || interval.discrete.numerator == 0)
            return kDefaultFps;
        fps = std::max<int>(fps, static_cast<int>(interval.discrete.denominator / interval.discrete.numerator));
    }
    return fps > 0 ? fps : kDefaultFps;
}

} // namespace

int Ioctl(int fd, unsigned long request, void* argument)
{
    int result = 0;
    do
        result = ioctl(fd, request, argument);
    while (result == -1 && errno == EINTR);
    return result;
}

RawVideoType RawTypeOf(std::uint32_t pixelFormat)
{
    for (const auto& [v4l2, raw] : kPixelFormats) {
        if (v4l2 == pixelFormat)
            return raw;
    }
    return RawVideoType::Unknown;
}

std::uint32_t PixelFormatOf(RawVideoType type)
{
    for (const auto& [v4l2, raw] : kPixelFormats) {
        if (raw == type)
            return v4l2;
    }
    return 0;
}

std::vector<Camera> ListCameras()
{
    std::vector<Camera> cameras;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev", error)) {
        const std::string path = entry.path().string();
        if (entry.path().filename().string().rfind("video", 0) != 0)
            continue;
        const Node node(path);
        v4l2_capability capability{};
        if (node.fd() < 0 || Ioctl(node.fd(), VIDIOC_QUERYCAP, &capability) != 0)
            continue;
        const std::uint32_t caps =
            (capability.capabilities & V4L2_CAP_DEVICE_CAPS) ? capability.device_caps : capability.capabilities;
        if (!(caps & V4L2_CAP_VIDEO_CAPTURE) || !(caps & V4L2_CAP_STREAMING))
            continue;
        cameras.push_back({path, reinterpret_cast<const char*>(capability.card)});
    }
    // "/dev/video2" before "/dev/video10".
    std::sort(cameras.begin(), cameras.end(), [](const Camera& a, const Camera& b) {
        return std::make_pair(a.node.size(), a.node) < std::make_pair(b.node.size(), b.node);
    });
    return cameras;
}

std::vector<VideoCaptureCapability> Formats(const std::string& path)
{
    std::vector<VideoCaptureCapability> formats;
    const Node node(path);
    if (node.fd() < 0)
        return formats;
    v4l2_fmtdesc format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    for (; Ioctl(node.fd(), VIDIOC_ENUM_FMT, &format) == 0; ++format.index) {
        const RawVideoType raw = RawTypeOf(format.pixelformat);
        if (raw == RawVideoType::Unknown)
            continue;
        v4l2_frmsizeenum size{};
        size.pixel_format = format.pixelformat;
        for (; Ioctl(node.fd(), VIDIOC_ENUM_FRAMESIZES, &size) == 0; ++size.index) {
            // Stepwise sizes are offered at their largest.
            const std::uint32_t width =
                size.type == V4L2_FRMSIZE_TYPE_DISCRETE ? size.discrete.width : size.stepwise.max_width;
            const std::uint32_t height =
                size.type == V4L2_FRMSIZE_TYPE_DISCRETE ? size.discrete.height : size.stepwise.max_height;
            VideoCaptureCapability capability;
            capability.width = static_cast<std::int32_t>(width);
            capability.height = static_cast<std::int32_t>(height);
            capability.maxFPS = FastestRate(node.fd(), format.pixelformat, width, height);
            capability.rawType = raw;
            formats.push_back(capability);
            if (size.type != V4L2_FRMSIZE_TYPE_DISCRETE)
                break;
        }
    }
    return formats;
}

} // namespace ztav::v4l2
