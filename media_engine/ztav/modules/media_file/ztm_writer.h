#pragma once

#include "media_engine/ztav/modules/media_file/ztm_format.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"
#include "media_engine/ztav/system_wrappers/streams.h"

#include <cstdint>
#include <vector>

namespace ztav {

struct AudioCodecInfo;

/// Writes encoded voice frames into a ZTM stream, a tag at a time. Any thread; every operation takes the lock.
class ZTMWriter
{
public:
    /// The largest frame: its length and the frame must fit one tag that a reader takes.
    static constexpr std::uint32_t kMaxFrameLength = ztm::kMaxTagPayload - ztm::kFrameLengthSize;

    /// Borrows the stream. Writes the file header; -1 for a codec that the format has no id for.
    int Open(const AudioCodecInfo& codec, WriteStream* stream);
    /// Answers the length, or -1 for a frame that is too long or that the stream refused; the tag that was open is
    /// then written first, so nothing before the frame is lost.
    int Write(const std::uint8_t* frame, std::uint32_t length);
    /// Writes the open tag and the closing empty tag, whose time is the recording's length. The stream stays open.
    /// -1 when a write failed.
    int Close();

    std::uint32_t BytesWritten() const;

private:
    /// -1 when the stream refused the tag.
    int WriteTag();

    mutable CriticalSection m_lock;
    WriteStream* m_stream = nullptr;
    std::uint8_t m_codecId = 0;
    std::uint32_t m_frameDurationMs = 0;
    std::uint32_t m_totalDurationMs = 0;
    std::uint32_t m_bytesWritten = 0;
    /// The open tag as it is written: header, payload, trailing size.
    std::vector<std::uint8_t> m_tag;
    std::uint32_t m_payloadLength = 0;
    std::uint32_t m_tagDurationMs = 0;
};

} // namespace ztav
