/*
 * Turns a raw picture payload back into a frame and hands it to the registered callback within the
 * same call. Decode() takes the size from the header of each picture, not from InitDecode(), so
 * the size may change between pictures. It checks the header length, then the dimensions, then the
 * full payload length before the planes are converted. InitDecode() and the callback registration
 * must both come before Decode(), in either order.
 */
#include "media_engine/ztav/modules/video_coding/i420_decoder.h"

#include "media_engine/ztav/common_video/video_conversion.h"
#include "media_engine/ztav/modules/video_coding/i420_encoder.h"
#include "media_engine/ztav/system_wrappers/tick_time.h"

namespace ztav {

namespace {

constexpr std::uint32_t kMaxDimension = 2000;

// The bytes 0x01 0x40 give 1 << 8 | 64 = 320.
std::uint32_t ReadBigEndian16(const std::uint8_t* source)
{
    return static_cast<std::uint32_t>(source[0]) << 8 | source[1];
}

} // namespace

int I420Decoder::InitDecode(const VideoCodec* settings)
{
    if (!settings || settings->width == 0 || settings->height == 0)
        return kVideoCodecInvalidParameter;
    m_width = settings->width;
    m_height = settings->height;
    m_initialized = true;
    return kVideoCodecOk;
}

int I420Decoder::Decode(EncodedImage& image)
{
    if (!image.buffer)
        return kVideoCodecInvalidParameter;
    if (!m_callback)
        return kVideoCodecUninitialized;
    if (image.length == 0 || !image.completeFrame)
        return kVideoCodecInvalidParameter;
    if (!m_initialized)
        return kVideoCodecUninitialized;
    // All four header bytes must be present before the two reads below.
    if (image.length < static_cast<std::uint32_t>(I420Encoder::kHeaderSize))
        return kVideoCodecError;

    const std::uint32_t width = ReadBigEndian16(image.buffer);
    const std::uint32_t height = ReadBigEndian16(image.buffer + 2);
    if (width > kMaxDimension || height > kMaxDimension)
        return kVideoCodecError;
    m_width = width;
    m_height = height;
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    // A longer payload passes and its tail is ignored. For 320 x 240 the minimum is 4 + 76800 + 2
    // * 19200 = 115204 bytes.
    if (image.length < static_cast<std::uint32_t>(I420Encoder::kHeaderSize + CalcBufferSize(VideoType::I420, w, h)))
        return kVideoCodecError;

    if (m_frame.CreateEmptyFrame(w, h, w, ChromaSize(w), ChromaSize(w)) < 0
        || ConvertToI420(VideoType::I420, image.buffer + I420Encoder::kHeaderSize, 0, 0, w, h, 0, 0, m_frame) < 0)
        return kVideoCodecConversionFailed;
    m_frame.set_timestamp(static_cast<std::uint32_t>(image.timestamp));
    // The render time is the moment of decoding; the one in the image is not used.
    m_frame.set_render_time_ms(TickNowMs());
    m_callback->Decoded(m_frame);
    return kVideoCodecOk;
}

int I420Decoder::RegisterDecodeCompleteCallback(DecodedImageCallback* callback)
{
    m_callback = callback;
    return kVideoCodecOk;
}

int I420Decoder::Release()
{
    // The callback stays registered, so a later InitDecode() is enough to decode again.
    m_initialized = false;
    return kVideoCodecOk;
}

} // namespace ztav
