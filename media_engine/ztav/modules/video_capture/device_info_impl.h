#pragma once

#include "media_engine/ztav/modules/video_capture/video_capture.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"

#include <string>
#include <vector>

namespace ztav {

/// A device list's formats and the choice among them; the platform fills in the list.
class DeviceInfoImpl : public VideoCaptureDeviceInfo
{
public:
    explicit DeviceInfoImpl(std::int32_t id)
        : m_id(id)
    {}

    std::int32_t NumberOfCapabilities(const char* uniqueId) override;
    std::int32_t GetCapability(const char* uniqueId, std::uint32_t number, VideoCaptureCapability& capability) override;
    std::int32_t GetOrientation(const char*, int& rotationCode) override
    {
        rotationCode = 0;
        return -1;
    }
    /// The format nearest to the request: the height first, then the width, then the rate, taking the smallest that
    /// is not short of the request or else the largest; among equals, the requested raw type or a plain one. Only
    /// formats of the requested codec type count.
    std::int32_t GetBestMatchedCapability(const char* uniqueId, const VideoCaptureCapability& requested,
                                          VideoCaptureCapability& resulting) override;

protected:
    /// The formats of the camera, empty for an unknown one.
    virtual std::vector<VideoCaptureCapability> CreateCapabilityMap(const char* uniqueId) = 0;

    const std::int32_t m_id;

private:
    /// Of the last camera asked about.
    const std::vector<VideoCaptureCapability>& Capabilities(const char* uniqueId);

    CriticalSection m_apiLock;
    std::string m_lastDevice;
    std::vector<VideoCaptureCapability> m_capabilities;
};

} // namespace ztav
