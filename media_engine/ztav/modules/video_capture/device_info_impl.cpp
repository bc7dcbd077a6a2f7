#include "media_engine/ztav/modules/video_capture/device_info_impl.h"

#include "media_engine/ztav/system_wrappers/trace.h"

#include <cstdlib>
#include <tuple>

namespace ztav {

const std::vector<VideoCaptureCapability>& DeviceInfoImpl::Capabilities(const char* uniqueId)
{
    if (m_lastDevice != uniqueId) {
        m_capabilities = CreateCapabilityMap(uniqueId);
        m_lastDevice = uniqueId;
    }
    return m_capabilities;
}

std::int32_t DeviceInfoImpl::NumberOfCapabilities(const char* uniqueId)
{
    if (!uniqueId)
        return -1;
    const CriticalSectionScope lock(m_apiLock);
    return static_cast<std::int32_t>(Capabilities(uniqueId).size());
}

std::int32_t DeviceInfoImpl::GetCapability(const char* uniqueId, std::uint32_t number,
                                           VideoCaptureCapability& capability)
{
    if (!uniqueId)
        return -1;
    const CriticalSectionScope lock(m_apiLock);
    const auto& capabilities = Capabilities(uniqueId);
    if (number >= capabilities.size())
        return -1;
    capability = capabilities[number];
    return 0;
}

std::int32_t DeviceInfoImpl::GetBestMatchedCapability(const char* uniqueId, const VideoCaptureCapability& requested,
                                                      VideoCaptureCapability& resulting)
{
    if (!uniqueId)
        return -1;
    const CriticalSectionScope lock(m_apiLock);
    const auto& capabilities = Capabilities(uniqueId);
    int best = -1;
    int largest = -1;
    // Smaller is better: the surplus area, a missing rate, then any raw type but the one asked for.
    auto cost = [&](const VideoCaptureCapability& c) {
        return std::make_tuple(static_cast<long>(c.width) * c.height, c.maxFPS < requested.maxFPS,
                               c.rawType != requested.rawType && requested.rawType != RawVideoType::Unknown);
    };
    for (int i = 0; i < static_cast<int>(capabilities.size()); ++i) {
        const VideoCaptureCapability& c = capabilities[static_cast<size_t>(i)];
        if (c.codecType != requested.codecType)
            continue;
        if (largest < 0
            || static_cast<long>(c.width) * c.height
                   > static_cast<long>(capabilities[static_cast<size_t>(largest)].width)
                         * capabilities[static_cast<size_t>(largest)].height)
            largest = i;
        if (c.width >= requested.width && c.height >= std::abs(requested.height)
            && (best < 0 || cost(c) < cost(capabilities[static_cast<size_t>(best)])))
            best = i;
    }
    if (best < 0)
        best = largest;
    if (best < 0)
        return -1;
    resulting = capabilities[static_cast<size_t>(best)];
    Trace::Add(ZtTraceLevel::StateInfo, TraceModule::VideoCapture, m_id,
               "requested format:%dx%d %dfps %d -> best format: %dx%d %dfps %d", requested.width, requested.height,
               requested.maxFPS, static_cast<int>(requested.rawType), resulting.width, resulting.height,
               resulting.maxFPS, static_cast<int>(resulting.rawType));
    return best;
}

} // namespace ztav
