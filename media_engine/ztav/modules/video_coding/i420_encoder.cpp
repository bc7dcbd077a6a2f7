/*
 * Copies each frame into a buffer of its own and passes it to the callback before Encode()
 * returns. InitEncode() sizes the buffer for the configured picture, and Encode() replaces it when
 * a frame needs more, so frames may differ in size from the settings. m_image only points into
 * m_buffer, so the two must be changed together.
 */
#include "media_engine/ztav/modules/video_coding/i420_encoder.h"

#include "media_engine/ztav/common_video/video_conversion.h"

namespace ztav {

namespace {

// The largest number that fits the two header bytes of a dimension.
constexpr int kMaxDimension = 65535;

int PayloadSize(int width, int height)
{
    return CalcBufferSize(VideoType::I420, width, height) + I420Encoder::kHeaderSize;
}

// 640 is 0x0280 and becomes 0x02, 0x80; the second cast keeps just the low eight bits.
void WriteBigEndian16(std::uint8_t* target, int value)
{
    target[0] = static_cast<std::uint8_t>(value >> 8);
    target[1] = static_cast<std::uint8_t>(value);
}

} // namespace

int I420Encoder::InitEncode(const VideoCodec* settings)
{
    if (!settings || settings->width == 0 || settings->height == 0)
        return kVideoCodecInvalidParameter;
    const int size = PayloadSize(settings->width, settings->height);
    m_buffer = std::make_unique<std::uint8_t[]>(size);
    m_image.buffer = m_buffer.get();
    m_image.size = static_cast<std::uint32_t>(size);
    m_settings = *settings;
    m_initialized = true;
    return kVideoCodecOk;
}

int I420Encoder::RegisterEncodeCompleteCallback(EncodedImageCallback* callback)
{
    m_callback = callback;
    return kVideoCodecOk;
}

int I420Encoder::Release()
{
    m_buffer.reset();
    // Cleared along with the buffer so that the image does not point at freed memory.
    m_image.buffer = nullptr;
    m_image.size = 0;
    m_initialized = false;
    return kVideoCodecOk;
}

int I420Encoder::Encode(const I420VideoFrame& frame, const CodecSpecificInfo*, const std::vector<VideoFrameType>*)
{
    if (!m_initialized || !m_callback)
        return kVideoCodecUninitialized;
    m_image.frameType = VideoFrameType::Key;
    m_image.timestamp = frame.timestamp();
    m_image.encodedHeight = static_cast<std::uint32_t>(frame.height());
    m_image.encodedWidth = static_cast<std::uint32_t>(frame.width());
    m_image.payloadType = m_settings.plType;
    m_image.completeFrame = true;
    if (frame.width() > kMaxDimension || frame.height() > kMaxDimension)
        return kVideoCodecTooLarge;

    const int needed = PayloadSize(frame.width(), frame.height());
    // The image's size is the capacity and its length the bytes in use. After a setup for 320 x
    // 240 (115204 bytes), a 640 x 480 frame needs 460804 and gets a new buffer; a smaller frame
    // after it keeps the larger one.
    if (m_image.size < static_cast<std::uint32_t>(needed)) {
        m_buffer = std::make_unique<std::uint8_t[]>(needed);
        m_image.buffer = m_buffer.get();
        m_image.size = static_cast<std::uint32_t>(needed);
    }
    WriteBigEndian16(m_image.buffer, frame.width());
    WriteBigEndian16(m_image.buffer + 2, frame.height());
    // The planes start behind the header, so the room offered to them excludes it. On failure the
    // callback is not called.
    const int written = ExtractBuffer(frame, needed - kHeaderSize, m_image.buffer + kHeaderSize);
    if (written < 0)
        return kVideoCodecConversionFailed;
    m_image.length = static_cast<std::uint32_t>(written + kHeaderSize);
    m_image.renderTimeMs = frame.render_time_ms();
    m_callback->Encoded(m_image, &m_info, nullptr);
    return kVideoCodecOk;
}

} // namespace ztav
