/*
 * Maps a codec type to a new encoder or decoder that the caller owns. The object comes back
 * unconfigured: the caller still has to initialize it and register a callback before coding.
 */
#include "media_engine/ztav/modules/video_coding/video_codec_factory.h"

#include "media_engine/ztav/modules/video_coding/h264_decoder.h"
#include "media_engine/ztav/modules/video_coding/h264_encoder.h"
#include "media_engine/ztav/modules/video_coding/i420_decoder.h"
#include "media_engine/ztav/modules/video_coding/i420_encoder.h"

namespace ztav {

std::unique_ptr<VideoCodecEncoder> CreateVideoEncoder(VideoCodecType type)
{
    switch (type) {
    case VideoCodecType::H264:
        // Available() alone decides; a null from Create() would be returned as it is, without
        // falling back to the built-in encoder.
        if (ExternalH264Encoder::Available())
            return ExternalH264Encoder::Create();
        return std::make_unique<H264Encoder>();
    case VideoCodecType::I420:
        return std::make_unique<I420Encoder>();
    default:
        return nullptr;
    }
}

std::unique_ptr<VideoCodecDecoder> CreateVideoDecoder(VideoCodecType type, bool builtInOnly)
{
    switch (type) {
    case VideoCodecType::H264:
        // With builtInOnly set, the external decoder is not even queried.
        if (!builtInOnly && ExternalH264Decoder::Available())
            return ExternalH264Decoder::Create();
        return std::make_unique<H264Decoder>();
    case VideoCodecType::I420:
        return std::make_unique<I420Decoder>();
    default:
        return nullptr;
    }
}

} // namespace ztav
