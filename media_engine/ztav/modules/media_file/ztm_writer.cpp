/*
 * Packs encoded frames into tags and hands each finished tag to the stream in one call. Open()
 * writes the file header and prepares the buffer, Write() appends frames to the open tag in m_tag,
 * and WriteTag() fills in the tag's header and trailing size and sends it. WriteTag() takes no
 * lock itself and counts on its callers to hold it. Close() has to be called, since destroying the
 * writer writes nothing.
 */
#include "media_engine/ztav/modules/media_file/ztm_writer.h"

#include "media_engine/ztav/modules/audio_coding/audio_codec_info.h"

#include <cstring>
#include <optional>

namespace ztav {

namespace {

constexpr std::uint32_t kMinFrameDurationMs = 10;
constexpr std::uint32_t kTagCapacity = ztm::kTagHeaderSize + ztm::kMaxTagPayload + ztm::kTagSizeSize;

bool Is(const AudioCodecInfo& codec, const char* name, int rateHz = 0, int channels = 0)
{
    return codec.NameIs(name) && (rateHz == 0 || codec.plfreq == rateHz)
           && (channels == 0 || codec.channels == channels);
}

std::optional<ztm::CodecId> CodecIdOf(const AudioCodecInfo& codec)
{
    if (Is(codec, "OPUS", 16000, 1))
        return ztm::CodecId::Opus16k;
    if (Is(codec, "OPUS", 8000, 1))
        return ztm::CodecId::Opus8k;
    if (Is(codec, "ILBC"))
        return ztm::CodecId::Ilbc;
    if (Is(codec, "AMR"))
        return ztm::CodecId::Amr;
    if (Is(codec, "AMR-WB"))
        return ztm::CodecId::AmrWb;
    if (Is(codec, "AAC-ELD", 16000, 1))
        return ztm::CodecId::AacEld;
    return std::nullopt;
}

} // namespace

int ZTMWriter::Open(const AudioCodecInfo& codec, WriteStream* stream)
{
    CriticalSectionScope lock(m_lock);
    const auto id = CodecIdOf(codec);
    if (!stream || !id || codec.plfreq <= 0 || codec.pacsize <= 0)
        return -1;
    // 640 samples at 16,000 Hz give 40 ms. The 64-bit product cannot overflow, and the division
    // drops any fraction, so 9.9 ms counts as 9 and is refused.
    const auto frameDurationMs = static_cast<std::uint32_t>(std::int64_t{codec.pacsize} * 1000 / codec.plfreq);
    if (frameDurationMs < kMinFrameDurationMs)
        return -1;

    // The last four bytes are not listed and so are 0: the previous-tag size that the reader's
    // ReadTag0() expects.
    const std::uint8_t header[ztm::kFileHeaderSize + ztm::kPreviousTagSizeSize] = {
        'Z', 'T', 'M', 0x00, 0x01, 0x00, ztm::kFileHeaderSize};
    if (!stream->Write(header, sizeof header))
        return -1;
    m_stream = stream;
    m_codecId = static_cast<std::uint8_t>(*id);
    m_frameDurationMs = frameDurationMs;
    m_totalDurationMs = 0;
    m_bytesWritten = sizeof header;
    m_tag.assign(kTagCapacity, 0);
    m_payloadLength = 0;
    m_tagDurationMs = 0;
    return 0;
}

int ZTMWriter::Write(const std::uint8_t* frame, std::uint32_t length)
{
    CriticalSectionScope lock(m_lock);
    // A frame of 1022 bytes fills an empty tag exactly, so the size test below never writes a tag
    // without payload.
    if (!m_stream || !frame || length > kMaxFrameLength)
        return -1;
    // A reader refuses a tag of more than 1024 bytes of payload: close the tag before the frame would pass that.
    if (m_payloadLength + ztm::kFrameLengthSize + length > ztm::kMaxTagPayload && WriteTag() != 0)
        return -1;

    std::uint8_t* out = m_tag.data() + ztm::kTagHeaderSize + m_payloadLength;
    ztm::Put16(out, length);
    std::memcpy(out + ztm::kFrameLengthSize, frame, length);
    m_payloadLength += ztm::kFrameLengthSize + length;
    m_tagDurationMs += m_frameDurationMs;
    // Five frames of 40 ms close a tag.
    if (m_tagDurationMs >= ztm::kTagDurationMs && WriteTag() != 0)
        return -1;
    return static_cast<int>(length);
}

int ZTMWriter::WriteTag()
{
    std::uint8_t* tag = m_tag.data();
    tag[0] = 0;
    ztm::Put24(tag + 1, m_payloadLength);
    // The file format keeps the low 16 bits of the milliseconds, in units of 10 ms.
    ztm::Put16(tag + 4, (m_totalDurationMs % 65536) / 10);
    ztm::Put32(tag + 6, 0);
    tag[10] = m_codecId;
    ztm::Put32(tag + ztm::kTagHeaderSize + m_payloadLength, m_payloadLength + ztm::kTagHeaderSize);

    const std::uint32_t size = m_payloadLength + ztm::kTagHeaderSize + ztm::kTagSizeSize;
    const bool written = m_stream->Write(tag, size);
    m_bytesWritten += size;
    // Added only after the header is filled in, so a tag carries the time at which it starts. A
    // total of 70,000 ms is stored as 4464 / 10 = 446.
    m_totalDurationMs += m_tagDurationMs;
    m_payloadLength = 0;
    m_tagDurationMs = 0;
    return written ? 0 : -1;
}

int ZTMWriter::Close()
{
    CriticalSectionScope lock(m_lock);
    if (!m_stream)
        return 0;
    int result = 0;
    if (m_payloadLength != 0)
        result |= WriteTag();
    // With no payload left, this writes the closing tag, even if the tag before it was refused.
    // Six frames of 40 ms give tags at 0 and 200 and a closing one at 240.
    result |= WriteTag();
    m_stream = nullptr;
    return result;
}

std::uint32_t ZTMWriter::BytesWritten() const
{
    CriticalSectionScope lock(m_lock);
    return m_bytesWritten;
}

} // namespace ztav
