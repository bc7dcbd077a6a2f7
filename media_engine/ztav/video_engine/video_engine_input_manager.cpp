/*
 * Keeps capture devices in a map from id to owned capturer, beside a table of free ids that
 * changes together with it. Creating a device claims the lowest free id, builds the capturer and
 * stores it, all under the map lock; destroying one takes the entry out under the locks and lets
 * the device go after them. Where locks are nested the order is instance lock, map lock, device
 * info lock, and new code has to keep to it. Lookups hand out borrowed pointers that only a shared
 * hold of the instance lock keeps valid.
 */
#include "media_engine/ztav/video_engine/video_engine_input_manager.h"

#include "media_engine/ztav/system_wrappers/log_message.h"
#include "media_engine/ztav/system_wrappers/trace.h"

#include <cstring>
#include <mutex>
#include <string>

namespace ztav {
namespace {

constexpr std::uint32_t kMaxUniqueIdLength = 1024;
constexpr std::uint32_t kDeviceNameSize = 256;

int Code(VideoEngineError error)
{
    return static_cast<int>(error);
}

} // namespace

// Left to the default order, m_deviceInfo would be destroyed before m_capturers, as it is declared
// after it; the explicit clear turns that round.
VideoEngineInputManager::~VideoEngineInputManager()
{
    // Devices go before the device info and the locks.
    m_capturers.clear();
}

// Creates the device list on first use. The callers hold m_deviceInfoLock, without which two
// threads could both find it missing and create it twice.
VideoCaptureDeviceInfo& VideoEngineInputManager::DeviceInfo()
{
    if (!m_deviceInfo)
        m_deviceInfo = VideoCaptureFactory::CreateDeviceInfo(0);
    return *m_deviceInfo;
}

int VideoEngineInputManager::NumberOfCaptureDevices()
{
    const CriticalSectionScope lock(m_deviceInfoLock);
    return static_cast<int>(DeviceInfo().NumberOfDevices());
}

int VideoEngineInputManager::GetDeviceName(std::uint32_t index, char* name, std::uint32_t nameSize, char* uniqueId,
                                           std::uint32_t uniqueIdSize)
{
    const CriticalSectionScope lock(m_deviceInfoLock);
    return DeviceInfo().GetDeviceName(index, name, nameSize, uniqueId, uniqueIdSize);
}

int VideoEngineInputManager::GetOrientation(const char* uniqueId, int& degrees)
{
    if (!uniqueId)
        return -1;
    const CriticalSectionScope lock(m_deviceInfoLock);
    // Starts at 0, so if the list leaves it alone the camera counts as upright and degrees becomes
    // 0.
    int code = 0;
    const int result = DeviceInfo().GetOrientation(uniqueId, code);
    // Maps the list's rotation codes to degrees, 10 to 180 for example. A code that is not in the
    // table leaves degrees as the caller had it.
    constexpr std::pair<int, int> kDegrees[] = {{0, 0}, {5, 90}, {10, 180}, {15, 270}};
    for (const auto& [rotationCode, rotation] : kDegrees) {
        if (rotationCode == code)
            degrees = rotation;
    }
    return result;
}

// Takes the lowest free slot: slot 0 gives -100 and slot 99 gives -1. The captureId is left alone
// when none is free.
bool VideoEngineInputManager::TakeFreeId(int& captureId)
{
    for (int slot = 0; slot < kMaxCaptureDevices; ++slot) {
        if (m_freeIds[static_cast<size_t>(slot)]) {
            m_freeIds[static_cast<size_t>(slot)] = false;
            captureId = slot + kFirstCaptureId;
            return true;
        }
    }
    ZTAV_LOG(Error) << "All capture devices already allocated.";
    return false;
}

void VideoEngineInputManager::ReturnId(int captureId)
{
    // Slot and id differ by 100, so -98 frees slot 2. The range test keeps other ids from indexing
    // outside the array.
    if (captureId >= kFirstCaptureId && captureId < 0)
        m_freeIds[static_cast<size_t>(captureId - kFirstCaptureId)] = true;
}

int VideoEngineInputManager::CreateCaptureDevice(const char* uniqueId, std::uint32_t uniqueIdLength, int& captureId)
{
    if (!uniqueId || uniqueIdLength > kMaxUniqueIdLength)
        return -1;
    // The length is an upper bound: the copy ends at a terminator or after uniqueIdLength
    // characters, so the id need not be terminated.
    const std::string wanted(uniqueId, strnlen(uniqueId, uniqueIdLength));
    // Held to the end, so that of two calls for the same camera the second finds the first one's
    // device in the map.
    const CriticalSectionScope map(m_mapLock);
    // Whole ids are compared, so that "/dev/video1" is not taken for "/dev/video10".
    for (const auto& [id, capturer] : m_capturers) {
        if (wanted == capturer->CurrentDeviceName())
            return Code(VideoEngineError::CaptureDeviceAlreadyAllocated);
    }
    {
        const CriticalSectionScope lock(m_deviceInfoLock);
        VideoCaptureDeviceInfo& info = DeviceInfo();
        bool found = false;
        // Counting the cameras lists them afresh, so they are counted once.
        const std::uint32_t count = info.NumberOfDevices();
        for (std::uint32_t index = 0; index < count && !found; ++index) {
            char name[kDeviceNameSize]{};
            char deviceId[kMaxUniqueIdLength]{};
            if (info.GetDeviceName(index, name, sizeof name, deviceId, sizeof deviceId) != 0)
                continue;
            found = wanted == deviceId;
            if (!found) {
                Trace::Add(ZtTraceLevel::StateInfo, TraceModule::Video, 0,
                           "CreateCaptureDevice: Capture device unique_id: %s ---> %s", wanted.c_str(), deviceId);
            }
        }
        if (!found) {
            Trace::Add(ZtTraceLevel::Error, TraceModule::Video, 0, "CreateCaptureDevice: Capture device not found: %s",
                       wanted.c_str());
            return Code(VideoEngineError::CaptureDeviceDoesNotExist);
        }
    }
    int id = 0;
    if (!TakeFreeId(id))
        return Code(VideoEngineError::CaptureDeviceMaxAllocated);
    auto capturer = VideoEngineCapturer::CreateForCamera(id, wanted.c_str());
    if (!capturer) {
        // The id was claimed before the device existed; without giving it back, each failed camera
        // would use up one of the 100 for good.
        ReturnId(id);
        return Code(VideoEngineError::CaptureDeviceFailed);
    }
    m_capturers.emplace(id, std::move(capturer));
    captureId = id;
    return 0;
}

int VideoEngineInputManager::CreateExternalCaptureDevice(VideoEngineExternalCapture*& external, int& captureId)
{
    const CriticalSectionScope map(m_mapLock);
    int id = 0;
    if (!TakeFreeId(id))
        return Code(VideoEngineError::CaptureDeviceMaxAllocated);
    auto capturer = VideoEngineCapturer::CreateExternal(id);
    // Taken before the move below, which empties the local pointer. The map stays the owner, so
    // the caller must not delete it.
    external = capturer.get();
    m_capturers.emplace(id, std::move(capturer));
    captureId = id;
    return 0;
}

int VideoEngineInputManager::CreateCaptureDevice(VideoCaptureModule& module, int& captureId)
{
    const CriticalSectionScope map(m_mapLock);
    int id = 0;
    if (!TakeFreeId(id))
        return Code(VideoEngineError::CaptureDeviceMaxAllocated);
    m_capturers.emplace(id, VideoEngineCapturer::CreateForModule(id, module));
    captureId = id;
    return 0;
}

int VideoEngineInputManager::DestroyCaptureDevice(int captureId)
{
    std::unique_ptr<VideoEngineCapturer> capturer;
    {
        // Waits until the operations that hold the lock shared are done with their devices. It is
        // released by hand, so each way out of this block has to do it.
        m_instanceLock.AcquireExclusive();
        const CriticalSectionScope map(m_mapLock);
        const auto found = m_capturers.find(captureId);
        if (found == m_capturers.end()) {
            ZTAV_LOG(Error) << "No such capture device id: " << captureId;
            m_instanceLock.ReleaseExclusive();
            return -1;
        }
        // Remaining consumers are merely logged; the device is destroyed all the same.
        if (const int count = found->second->NumberOfRegisteredFrameCallbacks(); count > 0) {
            ZTAV_LOG(Warning) << count << " still registered to capture id " << captureId
                              << " when destroying capture device.";
        }
        // Moved out so that the device can be destroyed after the block, with neither lock held
        // while its consumers are told.
        capturer = std::move(found->second);
        m_capturers.erase(found);
        ReturnId(captureId);
        m_instanceLock.ReleaseExclusive();
    }
    // Its consumers hear ProviderDestroyed() as it goes.
    capturer.reset();
    return 0;
}

VideoEngineCapturer* VideoEngineInputManager::Capturer(int captureId)
{
    // An id outside the range is logged; one inside it that has no device gives null without a
    // word.
    if (captureId < kFirstCaptureId || captureId > 0) {
        ZTAV_LOG(Error) << "Capture device doesn't exist " << captureId << ".";
        return nullptr;
    }
    const CriticalSectionScope map(m_mapLock);
    const auto found = m_capturers.find(captureId);
    return found == m_capturers.end() ? nullptr : found->second.get();
}

VideoEngineCapturer* VideoEngineInputManager::CapturerOf(const VideoEngineFrameCallback& callback)
{
    const CriticalSectionScope map(m_mapLock);
    for (const auto& [id, capturer] : m_capturers) {
        // The map lock ends with this return, so the pointer depends on the caller's hold of the
        // instance lock.
        if (capturer->IsFrameCallbackRegistered(callback))
            return capturer.get();
    }
    return nullptr;
}

} // namespace ztav
