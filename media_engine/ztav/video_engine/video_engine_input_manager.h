#pragma once

#include "media_engine/ztav/modules/video_capture/video_capture.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"
#include "media_engine/ztav/video_engine/video_engine_capturer.h"
#include "media_engine/ztav/video_engine/video_engine_manager_scoped.h"

#include <array>
#include <map>
#include <memory>

namespace ztav {

/// Owns the engine's capture devices, gives them ids from -100 to -1 and lists the cameras. Results are 0 or an
/// engine error code.
class VideoEngineInputManager
{
public:
    static constexpr int kMaxCaptureDevices = 100;
    static constexpr int kFirstCaptureId = -kMaxCaptureDevices;

    ~VideoEngineInputManager();

    RWLock& InstanceLock() { return m_instanceLock; }

    int NumberOfCaptureDevices();
    int GetDeviceName(std::uint32_t index, char* name, std::uint32_t nameSize, char* uniqueId,
                      std::uint32_t uniqueIdSize);
    /// Degrees of the camera's mounting; the result is the device list's.
    int GetOrientation(const char* uniqueId, int& degrees);
    int CreateCaptureDevice(const char* uniqueId, std::uint32_t uniqueIdLength, int& captureId);
    int CreateExternalCaptureDevice(VideoEngineExternalCapture*& external, int& captureId);
    int CreateCaptureDevice(VideoCaptureModule& module, int& captureId);
    /// -1 for an unknown id.
    int DestroyCaptureDevice(int captureId);
    /// Null for an unknown id. Hold the instance lock shared while using it.
    VideoEngineCapturer* Capturer(int captureId);
    /// The first device, in id order, with the consumer registered.
    VideoEngineCapturer* CapturerOf(const VideoEngineFrameCallback& callback);

private:
    /// Under the map lock.
    bool TakeFreeId(int& captureId);
    void ReturnId(int captureId);
    VideoCaptureDeviceInfo& DeviceInfo();

    RWLock m_instanceLock;
    CriticalSection m_mapLock;
    CriticalSection m_deviceInfoLock;
    std::map<int, std::unique_ptr<VideoEngineCapturer>> m_capturers;
    std::unique_ptr<VideoCaptureDeviceInfo> m_deviceInfo;
    std::array<bool, kMaxCaptureDevices> m_freeIds = [] {
        std::array<bool, kMaxCaptureDevices> all{};
        all.fill(true);
        return all;
    }();
};

} // namespace ztav
