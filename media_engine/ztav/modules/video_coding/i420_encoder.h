#pragma once

#include "media_engine/ztav/modules/video_coding/video_codec_interface.h"

#include <memory>

namespace ztav {

/// Sends pictures uncompressed: a 4-byte header of width and height (big-endian 16-bit each), then the packed
/// Y, U and V planes. Every picture is a key picture.
class I420Encoder : public VideoCodecEncoder
{
public:
    static constexpr int kHeaderSize = 4;

    int InitEncode(const VideoCodec* settings) override;
    int RegisterEncodeCompleteCallback(EncodedImageCallback* callback) override;
    int Release() override;
    int Encode(const I420VideoFrame& frame, const CodecSpecificInfo* info,
               const std::vector<VideoFrameType>* frameTypes) override;
    int SetChannelParameters(std::uint32_t, int) override { return kVideoCodecOk; }
    int SetRates(std::uint32_t) override { return kVideoCodecError; }
    int GetTargetBitrate(std::uint32_t*) const override { return kVideoCodecError; }
    int SetPeriodicKeyFrames(bool) override { return kVideoCodecError; }
    int CodecConfigParameters(std::uint8_t*, int) override { return kVideoCodecOk; }

private:
    bool m_initialized = false;
    CodecSpecificInfo m_info{VideoCodecType::I420};
    VideoCodec m_settings;
    EncodedImage m_image;
    std::unique_ptr<std::uint8_t[]> m_buffer;
    EncodedImageCallback* m_callback = nullptr;
};

} // namespace ztav
