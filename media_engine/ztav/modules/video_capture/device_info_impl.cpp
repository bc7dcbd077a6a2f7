#include "media_engine/ztav/modules/video_capture/device_info_impl.h"

#include "media_engine/ztav/system_wrappers/trace.h"

#include <cstdlib>
#include <strings.h>

namespace ztav {

const std::vector<VideoCaptureCapability>& DeviceInfoImpl::Capabilities(const char* uniqueId)
{
    if (strcasecmp(m_lastDevice.c_str(), uniqueId) != 0) {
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

namespace {

/// Whether a capability's distance from the request, on one axis, beats the best one's: not short of the request and
/// no farther above it than the best, or closer from below while the best is short as well.
bool Qualifies(int difference, int bestDifference)
{
    return (difference >= 0 && difference <= std::abs(bestDifference))
           || (bestDifference < 0 && difference >= bestDifference);
}

bool IsPlainRawType(RawVideoType type)
{
    return type == RawVideoType::I420 || type == RawVideoType::YV12 || type == RawVideoType::YUY2;
}

} // namespace

std::int32_t DeviceInfoImpl::GetBestMatchedCapability(const char* uniqueId, const VideoCaptureCapability& requested,
                                                      VideoCaptureCapability& resulting)
{
    if (!uniqueId)
        return -1;
    const CriticalSectionScope lock(m_apiLock);
    const auto& capabilities = Capabilities(uniqueId);
    VideoCaptureCapability best;
    int bestIndex = -1;
    const auto take = [&](const VideoCaptureCapability& capability, int index) {
        if (capability.codecType != requested.codecType)
            return;
        best = capability;
        bestIndex = index;
    };
    for (int index = 0; index < static_cast<int>(capabilities.size()); ++index) {
        const VideoCaptureCapability& capability = capabilities[static_cast<size_t>(index)];
        const int heightDifference = capability.height - requested.height;
        const int bestHeightDifference = best.height - requested.height;
        if (!Qualifies(heightDifference, bestHeightDifference))
            continue;
        if (heightDifference != bestHeightDifference) {
            take(capability, index);
            continue;
        }
        const int widthDifference = capability.width - requested.width;
        const int bestWidthDifference = best.width - requested.width;
        if (!Qualifies(widthDifference, bestWidthDifference))
            continue;
        if (widthDifference != bestWidthDifference) {
            take(capability, index);
            continue;
        }
        // The rate is not weighed by magnitude: any rate above the best one's surplus falls out.
        const int rateDifference = capability.maxFPS - requested.maxFPS;
        const int bestRateDifference = best.maxFPS - requested.maxFPS;
        const bool rateQualifies = (rateDifference >= 0 && rateDifference <= bestRateDifference)
                                   || (bestRateDifference < 0 && rateDifference >= bestRateDifference);
        if (!rateQualifies)
            continue;
        if (rateDifference != bestRateDifference && bestRateDifference < 0) {
            take(capability, index);
            continue;
        }
        if (best.rawType != requested.rawType && requested.rawType != RawVideoType::Unknown
            && (capability.rawType == requested.rawType || IsPlainRawType(capability.rawType))) {
            best.rawType = capability.rawType;
            best.codecType = capability.codecType;
            bestIndex = index;
        }
        if (capability.width == requested.width && capability.height == requested.height
            && capability.maxFPS >= requested.maxFPS && capability.codecType == requested.codecType
            && best.codecType != requested.codecType) {
            best.codecType = capability.codecType;
            bestIndex = index;
        }
    }
    Trace::Add(ZtTraceLevel::StateInfo, TraceModule::VideoCapture, m_id,
               "requested format:%dx%d %dfps %d -> best format: %dx%d %dfps %d", requested.width, requested.height,
               requested.maxFPS, static_cast<int>(requested.rawType), best.width, best.height, best.maxFPS,
               static_cast<int>(best.rawType));
    if (bestIndex < 0)
        return -1;
    resulting = capabilities[static_cast<size_t>(bestIndex)];
    return bestIndex;
}

} // namespace ztav
