#pragma once

#include "media_engine/ztav/common_video/encoded_image.h"
#include "media_engine/ztav/common_video/i420_video_frame.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace ztav {

/// A consumer of a capture device's frames, called on the device's capture thread.
class VideoEngineFrameCallback
{
public:
    virtual ~VideoEngineFrameCallback() = default;

    /// May change the frame or take its picture.
    virtual void DeliverFrame(int providerId, I420VideoFrame& frame) = 0;
    /// A picture that the camera encoded itself; no consumer of this engine takes one.
    virtual void DeliverEncodedFrame(int, const EncodedImage&) {}
    virtual void DelayChanged(int providerId, int delayMs) = 0;
    /// 0 with the size and rate that the consumer wants; none of this engine's consumers has a wish.
    virtual int GetPreferredFrameSettings(int&, int&, int&) { return -1; }
    /// The device is going: the consumer is no longer called.
    virtual void ProviderDestroyed(int providerId) = 0;
};

/// Fans a device's frames out to its consumers: one gets the frame itself, several each get a copy of their own.
/// A consumer is never called once its deregistration has returned.
class VideoEngineFrameProviderBase
{
public:
    explicit VideoEngineFrameProviderBase(int id)
        : m_id(id)
    {}
    virtual ~VideoEngineFrameProviderBase();
    VideoEngineFrameProviderBase(const VideoEngineFrameProviderBase&) = delete;
    VideoEngineFrameProviderBase& operator=(const VideoEngineFrameProviderBase&) = delete;

    int Id() const { return m_id; }
    /// Borrows the consumer; -1 when it is registered already.
    int RegisterFrameCallback(VideoEngineFrameCallback& callback);
    int DeregisterFrameCallback(const VideoEngineFrameCallback& callback);
    bool IsFrameCallbackRegistered(const VideoEngineFrameCallback& callback);
    int NumberOfRegisteredFrameCallbacks();
    void SetFrameDelay(int delayMs);
    int FrameDelay();
    /// The largest width, height and rate that the consumers want, each 0 when none has a wish.
    int GetBestFormat(int& width, int& height, int& frameRate);
    /// Told whenever a consumer comes or goes; under the provider lock when one goes.
    virtual void FrameCallbackChanged() = 0;

protected:
    void DeliverFrame(I420VideoFrame& frame);
    void DeliverEncodedFrame(const EncodedImage& image);

private:
    const int m_id;
    CriticalSection m_lock;
    std::vector<VideoEngineFrameCallback*> m_callbacks;
    I420VideoFrame m_extraFrame;
    /// Read without the lock: the platform's thread asks for it with every picture, under the module's locks.
    std::atomic<int> m_frameDelay{0};
};

} // namespace ztav
