#include "media_engine/ztav/video_engine/frame_provider.h"

#include "media_engine/ztav/system_wrappers/log_message.h"

#include <algorithm>
#include <utility>

namespace ztav {

VideoEngineFrameProviderBase::~VideoEngineFrameProviderBase()
{
    std::vector<VideoEngineFrameCallback*> remaining;
    {
        const CriticalSectionScope lock(m_lock);
        remaining = std::exchange(m_callbacks, {});
    }
    if (!remaining.empty()) {
        ZTAV_LOG(Warning) << "~VideoEngineFrameProviderBase: FrameCallbacks still exist when Provider deleted: "
                          << remaining.size();
    }
    // Outside the lock: a renderer leaves its manager here, whose lock interface calls take before this one.
    for (VideoEngineFrameCallback* callback : remaining)
        callback->ProviderDestroyed(m_id);
}

int VideoEngineFrameProviderBase::RegisterFrameCallback(VideoEngineFrameCallback& callback)
{
    int delay = 0;
    {
        const CriticalSectionScope lock(m_lock);
        if (std::find(m_callbacks.begin(), m_callbacks.end(), &callback) != m_callbacks.end())
            return -1;
        m_callbacks.push_back(&callback);
        delay = m_frameDelay;
    }
    callback.DelayChanged(m_id, delay);
    FrameCallbackChanged();
    return 0;
}

int VideoEngineFrameProviderBase::DeregisterFrameCallback(const VideoEngineFrameCallback& callback)
{
    const CriticalSectionScope lock(m_lock);
    const auto found = std::find(m_callbacks.begin(), m_callbacks.end(), &callback);
    if (found == m_callbacks.end())
        return -1;
    m_callbacks.erase(found);
    FrameCallbackChanged();
    return 0;
}

bool VideoEngineFrameProviderBase::IsFrameCallbackRegistered(const VideoEngineFrameCallback& callback)
{
    const CriticalSectionScope lock(m_lock);
    return std::find(m_callbacks.begin(), m_callbacks.end(), &callback) != m_callbacks.end();
}

int VideoEngineFrameProviderBase::NumberOfRegisteredFrameCallbacks()
{
    const CriticalSectionScope lock(m_lock);
    return static_cast<int>(m_callbacks.size());
}

void VideoEngineFrameProviderBase::SetFrameDelay(int delayMs)
{
    const CriticalSectionScope lock(m_lock);
    m_frameDelay = delayMs;
    for (VideoEngineFrameCallback* callback : m_callbacks)
        callback->DelayChanged(m_id, delayMs);
}

int VideoEngineFrameProviderBase::FrameDelay()
{
    return m_frameDelay;
}

int VideoEngineFrameProviderBase::GetBestFormat(int& width, int& height, int& frameRate)
{
    const CriticalSectionScope lock(m_lock);
    width = height = frameRate = 0;
    for (VideoEngineFrameCallback* callback : m_callbacks) {
        int wantedWidth = 0;
        int wantedHeight = 0;
        int wantedRate = 0;
        if (callback->GetPreferredFrameSettings(wantedWidth, wantedHeight, wantedRate) == 0) {
            width = std::max(width, wantedWidth);
            height = std::max(height, wantedHeight);
            frameRate = std::max(frameRate, wantedRate);
        }
    }
    return 0;
}

void VideoEngineFrameProviderBase::DeliverEncodedFrame(const EncodedImage& image)
{
    const CriticalSectionScope lock(m_lock);
    for (VideoEngineFrameCallback* callback : m_callbacks)
        callback->DeliverEncodedFrame(m_id, image);
}

void VideoEngineFrameProviderBase::DeliverFrame(I420VideoFrame& frame)
{
    const CriticalSectionScope lock(m_lock);
    if (m_callbacks.size() == 1) {
        m_callbacks.front()->DeliverFrame(m_id, frame);
        return;
    }
    // Each consumer gets a copy of its own, so that none sees what another did to it.
    for (VideoEngineFrameCallback* callback : m_callbacks) {
        if (m_extraFrame.CopyFrame(frame) == 0)
            callback->DeliverFrame(m_id, m_extraFrame);
    }
}

} // namespace ztav
