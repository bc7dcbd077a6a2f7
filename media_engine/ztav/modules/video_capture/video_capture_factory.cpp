#include "media_engine/ztav/modules/video_capture/device_info_impl.h"
#include "media_engine/ztav/modules/video_capture/v4l2/v4l2_capture.h"
#include "media_engine/ztav/modules/video_capture/v4l2/v4l2_device.h"
#include "media_engine/ztav/modules/video_capture/video_capture_impl.h"

#include <cstring>
#include <mutex>

namespace ztav {
namespace {

/// The cameras of the kernel's video interface. Counting them, or naming the first, lists them afresh, so that a
/// camera plugged in later is found and one unplugged is no longer named, and a walk down the list sees one list.
class V4l2DeviceInfo final : public DeviceInfoImpl
{
public:
    explicit V4l2DeviceInfo(std::int32_t id)
        : DeviceInfoImpl(id)
        , m_cameras(v4l2::ListCameras())
    {}

    std::uint32_t NumberOfDevices() override
    {
        Reload();
        const std::lock_guard lock(m_camerasMutex);
        return static_cast<std::uint32_t>(m_cameras.size());
    }

    std::int32_t GetDeviceName(std::uint32_t index, char* name, std::uint32_t nameSize, char* uniqueId,
                               std::uint32_t uniqueIdSize, char* productId, std::uint32_t productIdSize) override
    {
        if (index == 0)
            Reload();
        const std::lock_guard lock(m_camerasMutex);
        if (index >= m_cameras.size())
            return -1;
        Copy(m_cameras[index].name, name, nameSize);
        Copy(m_cameras[index].node, uniqueId, uniqueIdSize);
        Copy({}, productId, productIdSize);
        return 0;
    }

private:
    void Reload()
    {
        auto cameras = v4l2::ListCameras();
        const std::lock_guard lock(m_camerasMutex);
        m_cameras = std::move(cameras);
    }

    static void Copy(const std::string& text, char* buffer, std::uint32_t size)
    {
        if (!buffer || size == 0)
            return;
        const size_t length = std::min<size_t>(text.size(), size - 1);
        std::memcpy(buffer, text.data(), length);
        buffer[length] = '\0';
    }

    std::vector<VideoCaptureCapability> CreateCapabilityMap(const char* uniqueId) override
    {
        return v4l2::Formats(uniqueId);
    }

    std::mutex m_camerasMutex;
    std::vector<v4l2::Camera> m_cameras;
};

class V4l2Platform final : public VideoCapturePlatform
{
public:
    std::unique_ptr<VideoCaptureDeviceInfo> CreateDeviceInfo(std::int32_t id) override
    {
        return std::make_unique<V4l2DeviceInfo>(id);
    }

    VideoCaptureModule* Create(std::int32_t id, const char* uniqueId) override
    {
        for (const v4l2::Camera& camera : v4l2::ListCameras()) {
            if (camera.node == uniqueId)
                return new v4l2::V4l2Capture(id, uniqueId);
        }
        return nullptr;
    }
};

/// A module that only takes what it is fed.
class ExternalCapture final : public VideoCaptureImpl
{
public:
    explicit ExternalCapture(std::int32_t id)
        : VideoCaptureImpl(id, "")
    {}
};

std::mutex g_platformMutex;
std::shared_ptr<VideoCapturePlatform> g_platform;

std::shared_ptr<VideoCapturePlatform> Platform()
{
    const std::lock_guard lock(g_platformMutex);
    if (!g_platform)
        g_platform = std::make_shared<V4l2Platform>();
    return g_platform;
}

} // namespace

VideoCaptureModule* VideoCaptureFactory::Create(std::int32_t id, const char* uniqueId)
{
    return uniqueId ? Platform()->Create(id, uniqueId) : nullptr;
}

std::unique_ptr<VideoCaptureDeviceInfo> VideoCaptureFactory::CreateDeviceInfo(std::int32_t id)
{
    return Platform()->CreateDeviceInfo(id);
}

VideoCaptureModule* VideoCaptureFactory::Create(std::int32_t id, VideoCaptureExternal*& external)
{
    auto* module = new ExternalCapture(id);
    external = module;
    return module;
}

void VideoCaptureFactory::Replace(std::shared_ptr<VideoCapturePlatform> platform)
{
    const std::lock_guard lock(g_platformMutex);
    g_platform = std::move(platform);
}

} // namespace ztav
