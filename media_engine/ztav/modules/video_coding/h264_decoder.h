#pragma once

#include "media_engine/ztav/modules/video_coding/video_codec_interface.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"

#include <vector>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace ztav {

/// H.264 in Annex B form over libavcodec: each compressed picture given to Decode() comes out through the callback.
/// Used by one thread at a time; the callback runs on it under the callback lock.
class H264Decoder : public VideoCodecDecoder
{
public:
    H264Decoder() = default;
    H264Decoder(const H264Decoder&) = delete;
    H264Decoder& operator=(const H264Decoder&) = delete;
    ~H264Decoder() override;

    int InitDecode(const VideoCodec* settings) override;
    int Decode(EncodedImage& image) override;
    int RegisterDecodeCompleteCallback(DecodedImageCallback* callback) override;
    int Release() override;
    int Reset() override { return kVideoCodecError; }
    int SetCodecConfigParameters(const std::uint8_t*, int) override { return kVideoCodecError; }

private:
    /// Hands every picture that the decoder has ready to the callback; -1 on a decoding error.
    int DeliverPictures(const EncodedImage& image);
    int CopyPicture();

    bool m_initialized = false;
    VideoCodec m_settings;
    CriticalSection m_callbackLock;
    DecodedImageCallback* m_callback = nullptr;
    AVCodecContext* m_context = nullptr;
    AVFrame* m_picture = nullptr;
    AVPacket* m_packet = nullptr;
    /// The input with the zeroed padding that libavcodec reads past its end; only grows.
    std::vector<std::uint8_t> m_input;
    I420VideoFrame m_frame;
};

} // namespace ztav
