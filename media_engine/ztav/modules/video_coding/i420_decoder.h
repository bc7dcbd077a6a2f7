/*
 * Declares a decoder that carries no picture data from one payload to the next, so Reset() has
 * nothing to undo.
 */
#pragma once

#include "media_engine/ztav/modules/video_coding/video_codec_interface.h"

namespace ztav {

/// Reads the payload of the I420Encoder, up to 2000 x 2000 pixels.
class I420Decoder : public VideoCodecDecoder
{
public:
    int InitDecode(const VideoCodec* settings) override;
    int Decode(EncodedImage& image) override;
    int RegisterDecodeCompleteCallback(DecodedImageCallback* callback) override;
    int Release() override;
    int Reset() override { return kVideoCodecOk; }
    int SetCodecConfigParameters(const std::uint8_t*, int) override { return kVideoCodecOk; }

private:
    // Reused for each picture, so the next Decode() overwrites what the callback was given.
    I420VideoFrame m_frame;
    // Starts as the configured width and then follows the picture headers.
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    bool m_initialized = false;
    DecodedImageCallback* m_callback = nullptr;
};

} // namespace ztav
