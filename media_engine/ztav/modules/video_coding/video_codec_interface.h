#pragma once

#include "media_engine/ztav/common_video/encoded_image.h"
#include "media_engine/ztav/common_video/i420_video_frame.h"
#include "media_engine/ztav/common_video/video_codec.h"

#include <cstdint>
#include <vector>

// The interfaces between the video engine and its encoders and decoders.

namespace ztav {

/// Results of the codecs' operations.
constexpr int kVideoCodecOk = 0;
constexpr int kVideoCodecError = -1;
constexpr int kVideoCodecConversionFailed = -3;
constexpr int kVideoCodecInvalidParameter = -4;
constexpr int kVideoCodecTooLarge = -5;
constexpr int kVideoCodecUninitialized = -7;

/// Handed out with every encoded picture.
struct CodecSpecificInfo
{
    VideoCodecType codecType = VideoCodecType::Unknown;
    /// H.264 only; the built-in encoder keeps it false.
    bool h264SingleNalu = false;
};

/// Where an encoder fragments its picture; no codec of the engine fills one.
struct FragmentationHeader;

class EncodedImageCallback
{
public:
    virtual ~EncodedImageCallback() = default;
    /// Called on the encoding thread. The image's buffer is the encoder's and valid during the call only; the
    /// encoders ignore the result.
    virtual int Encoded(const EncodedImage& image, const CodecSpecificInfo* info,
                        const FragmentationHeader* fragmentation = nullptr) = 0;
};

class DecodedImageCallback
{
public:
    virtual ~DecodedImageCallback() = default;
    /// Called on the decoding thread; the frame is the decoder's and valid during the call only.
    virtual int Decoded(I420VideoFrame& frame) = 0;
};

/// A video encoder. Used by one thread at a time; results are the kVideoCodec codes.
class VideoCodecEncoder
{
public:
    virtual ~VideoCodecEncoder() = default;

    virtual int InitEncode(const VideoCodec* settings) = 0;
    /// Borrows the callback.
    virtual int RegisterEncodeCompleteCallback(EncodedImageCallback* callback) = 0;
    virtual int Release() = 0;
    /// `info` and `frameTypes` may be null.
    virtual int Encode(const I420VideoFrame& frame, const CodecSpecificInfo* info,
                       const std::vector<VideoFrameType>* frameTypes) = 0;
    /// Loss in 1/255 and round-trip time in ms; no codec adapts to them.
    virtual int SetChannelParameters(std::uint32_t packetLoss, int roundTripMs) = 0;
    /// In kbit/s.
    virtual int SetRates(std::uint32_t targetBitrate) = 0;
    virtual int GetTargetBitrate(std::uint32_t* targetBitrate) const = 0;
    /// Neither codec sends key frames on a clock of its own.
    virtual int SetPeriodicKeyFrames(bool enable) = 0;
    virtual int CodecConfigParameters(std::uint8_t* buffer, int size) = 0;
};

/// A video decoder. Used by one thread at a time; results are the kVideoCodec codes.
class VideoCodecDecoder
{
public:
    virtual ~VideoCodecDecoder() = default;

    virtual int InitDecode(const VideoCodec* settings) = 0;
    /// One compressed picture; the picture comes out through the callback.
    virtual int Decode(EncodedImage& image) = 0;
    /// Borrows the callback.
    virtual int RegisterDecodeCompleteCallback(DecodedImageCallback* callback) = 0;
    virtual int Release() = 0;
    virtual int Reset() = 0;
    virtual int SetCodecConfigParameters(const std::uint8_t* buffer, int size) = 0;
    virtual int PrepareForFrameLoss() { return kVideoCodecOk; }
    virtual void FrameLost() {}
};

} // namespace ztav
