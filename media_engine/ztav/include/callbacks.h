#pragma once

#include "media_engine/ztav/system_wrappers/trace_types.h"

#include <cstdint>

namespace ztav {

/// What a playback channel reports. It is called on the engine's threads, with engine locks held: return quickly and
/// hand the news to your own thread.
class ZtPlayerNotify
{
public:
    virtual ~ZtPlayerNotify() = default;

    /// At most every 20 ms, and never during a seek.
    virtual void OnPosition(int channelId, int positionMs) = 0;
    /// Once, at the end of the media.
    virtual void OnFinished(int channelId) = 0;
    /// Every block of interleaved sound as it goes to the audio device. `reserved` is 0.
    virtual void OnAudioFrame(int /*channelId*/, const std::int16_t* /*samples*/, int /*byteCount*/, int /*reserved*/,
                              int /*channels*/, int /*sampleRateHz*/)
    {}
};

/// Takes the engine's pictures, on one of its render threads.
class ZtExternalRenderer
{
public:
    virtual ~ZtExternalRenderer() = default;

    /// Announces the size of the pictures that follow.
    virtual int FrameSizeChange(int width, int height, int numberOfStreams) = 0;
    /// `buffer` is valid only during the call.
    virtual int DeliverFrame(std::uint8_t* buffer, int bufferSize, std::uint32_t timestamp, void* handle) = 0;
    virtual bool IsTextureSupported() = 0;
    /// The size at which pictures are wanted; false while there is none yet.
    virtual bool GetWindowSize(int& width, int& height) = 0;
};

/// Takes the engine's trace lines, on the thread that writes them and under the trace's lock: it must not call the
/// engine.
class ZtAVTraceCallback
{
public:
    virtual ~ZtAVTraceCallback() = default;

    virtual void Print(const char* text, int length, ZtTraceLevel level) = 0;
};

} // namespace ztav
