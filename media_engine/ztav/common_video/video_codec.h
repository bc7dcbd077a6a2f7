#pragma once

#include <cstdint>

namespace ztav {

/// The largest picture that the engine codes, and takes as a start image.
constexpr std::uint16_t kMaxVideoWidth = 4096;
constexpr std::uint16_t kMaxVideoHeight = 3072;

enum class VideoCodecType : std::int32_t { VP8 = 0, H264 = 1, I420 = 2, RED = 3, ULPFEC = 4, Generic = 5, Unknown = 6 };

struct H264CodecSettings
{
    std::int32_t profile = 0;
    bool frameDroppingOn = true;
    std::uint8_t reserved[3] = {};
    std::int32_t keyFrameInterval = 3000;
    const std::uint8_t* spsData = nullptr;
    std::uint64_t spsLength = 0;
    const std::uint8_t* ppsData = nullptr;
    std::uint64_t ppsLength = 0;
};

/// Logged and compared; no codec of the engine reads it.
struct Vp8CodecSettings
{
    bool pictureLossIndicationOn = false;
    bool feedbackModeOn = false;
    std::int32_t complexity = 0;
    std::int32_t resilience = 0;
    std::uint8_t numberOfTemporalLayers = 0;
    std::uint8_t flags[4] = {};
    std::int32_t keyFrameInterval = 0;
};

/// One of a simulcast's streams.
struct SimulcastStream
{
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint8_t numberOfTemporalLayers = 0;
    std::uint32_t maxBitrate = 0;
    std::uint32_t targetBitrate = 0;
    std::uint32_t minBitrate = 0;
    std::uint32_t qpMax = 0;
};

/// The settings of a video encoder, copied by value. Bit rates are in kbit/s.
struct VideoCodec
{
    static constexpr int kPayloadNameSize = 32;
    static constexpr int kMaxSimulcastStreams = 4;

    VideoCodecType codecType = VideoCodecType::Unknown;
    char plName[kPayloadNameSize] = {};
    std::int8_t plType = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint16_t reserved1 = 0;
    std::uint16_t reserved2 = 0;
    std::uint32_t startBitrate = 0;
    std::uint32_t maxBitrate = 0;
    std::uint32_t minBitrate = 0;
    std::uint32_t targetBitrate = 0;
    std::uint8_t maxFramerate = 0; ///< Frames a second.
    /// The block of `codecType`.
    H264CodecSettings h264;
    Vp8CodecSettings vp8;
    std::uint32_t qpMax = 0;
    std::uint32_t keyFrameIntervalMs = 0;
    std::uint8_t numberOfSimulcastStreams = 0;
    SimulcastStream simulcastStream[kMaxSimulcastStreams];
    std::int32_t unused = 0;
    void* unusedPointer = nullptr;
};

} // namespace ztav
