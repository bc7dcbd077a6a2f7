/*
 * Reads and writes iLBC, pre-encoded and raw PCM data, and writes MP3 frames. For each format an
 * Init call checks the codec, handles whatever header the format has and sets m_reading or
 * m_writing; the data calls then move one frame or chunk at a time. When a read meets the end, the
 * stream is rewound, and for iLBC and PCM the Init method runs again with the remembered start and
 * stop points, which also resets the playout position. m_codecId and m_codec carry the chosen
 * codec from the Init call to the data calls.
 */
#include "media_engine/ztav/modules/media_file/module_file_utility.h"

#include <cstring>

namespace ztav {

namespace {

constexpr char kIlbc20Header[] = "#!iLBC20\n";
constexpr char kIlbc30Header[] = "#!iLBC30\n";
// Leaves out the terminating zero, which gives 9 bytes. Both header lines have the same length, so
// one size serves for writing either.
constexpr std::uint32_t kIlbcHeaderSize = sizeof kIlbc20Header - 1;
constexpr std::uint32_t kMaxHeaderLine = 63;
// 38 bytes hold 20 ms of sound and 50 bytes hold 30 ms. Frames follow each other without any
// marker, so these sizes are all that keeps a reader in step.
constexpr std::uint32_t kIlbc20FrameBytes = 38;
constexpr std::uint32_t kIlbc30FrameBytes = 50;
/// One 10 ms chunk of 32 kHz PCM.
constexpr std::uint32_t kMaxPcmChunkBytes = 640;

} // namespace

int ModuleFileUtility::ReadCompressedHeader(ReadStream& in)
{
    // The zero fill and the one spare byte keep the line terminated for strcmp even when all 63
    // characters are used.
    char line[kMaxHeaderLine + 1] = {};
    std::uint32_t length = 0;
    // Reading byte by byte stops right behind the newline, so the stream then stands at the first
    // frame. A larger read would swallow sound data.
    while (length < kMaxHeaderLine) {
        if (in.Read(line + length, 1) != 1)
            return -1;
        if (line[length++] == '\n')
            break;
    }
    AudioCodecInfo codec{};
    // The comparison includes the newline, so a line with anything between the digits and the
    // newline is refused.
    if (std::strcmp(line, kIlbc20Header) == 0) {
        SetRecord(codec, 102, "ilbc", 8000, 160, 1, 13300);
        m_codecId = kIlbc20Ms;
    } else if (std::strcmp(line, kIlbc30Header) == 0) {
        SetRecord(codec, 102, "ilbc", 8000, 240, 1, 13300);
        m_codecId = kIlbc30Ms;
    } else {
        return -1;
    }
    m_codec = codec;
    return 0;
}

int ModuleFileUtility::InitCompressedReading(ReadStream& in, std::uint32_t startMs, std::uint32_t stopMs)
{
    Log(ZtTraceLevel::Debug, "ModuleFileUtility::InitCompressedReading(in= 0x%p, start= %u, stop= %u)",
        static_cast<void*>(&in), startMs, stopMs);
    // Clearing the state first means that a failed start leaves no codec and no reading flag, and
    // ReadCompressedData then refuses to run.
    m_codecId = kNoCodec;
    m_playoutPositionMs = 0;
    m_reading = false;
    m_startPointMs = startMs;
    m_stopPointMs = stopMs;
    if (ReadCompressedHeader(in) != 0)
        return Fail("Not a valid Compressed file!");

    const std::uint32_t frameBytes = m_codecId == kIlbc20Ms ? kIlbc20FrameBytes : kIlbc30FrameBytes;
    const std::uint32_t frameMs = m_codecId == kIlbc20Ms ? 20 : 30;
    // A start of 0 skips nothing. Otherwise whole frames are read and dropped, so the position
    // stays a multiple of 20 or 30 ms.
    while (startMs > 0 && m_playoutPositionMs <= startMs) {
        if (in.Read(m_temp.data(), frameBytes) != static_cast<int>(frameBytes))
            return -1;
        m_playoutPositionMs += frameMs;
    }
    m_reading = true;
    return 0;
}

int ModuleFileUtility::ReadCompressedData(ReadStream& in, std::int8_t* out, std::uint32_t size)
{
    Log(ZtTraceLevel::Stream, "ModuleFileUtility::ReadCompressedData(in=0x%p, outData=0x%p, bytes=%u)",
        static_cast<void*>(&in), static_cast<void*>(out), size);
    if (!m_reading)
        return Fail("not currently reading!");
    if (m_codecId != kIlbc20Ms && m_codecId != kIlbc30Ms)
        return Fail("ReadCompressedData() no bytes read, codec not supported");
    // One frame is read however large the buffer is; size only has to be at least 38 or 50.
    const std::uint32_t frameBytes = m_codecId == kIlbc20Ms ? kIlbc20FrameBytes : kIlbc30FrameBytes;
    if (!out || size < frameBytes)
        return Fail("output buffer is too short to read ILBC compressed data.");

    // A short read counts as the end of the file. After rewinding, InitCompressedReading must run
    // before the next read, because it takes the header line off the stream and skips to the start
    // point again. It also resets the position, so the addition below counts from the new pass.
    if (in.Read(out, frameBytes) != static_cast<int>(frameBytes)) {
        if (in.Rewind() != 0 || InitCompressedReading(in, m_startPointMs, m_stopPointMs) != 0
            || in.Read(out, frameBytes) != static_cast<int>(frameBytes)) {
            m_reading = false;
            return -1;
        }
    }
    m_playoutPositionMs += m_codecId == kIlbc20Ms ? 20 : 30;
    // The stream is set back as soon as the stop point is reached, so the next call gets the first
    // frame again. With 20 ms frames and a stop at 60, the third frame triggers it. That frame is
    // still returned when the restart fails; only later calls are refused.
    if (m_stopPointMs > 0 && m_playoutPositionMs >= m_stopPointMs
        && (in.Rewind() != 0 || InitCompressedReading(in, m_startPointMs, m_stopPointMs) != 0))
        m_reading = false;
    return static_cast<int>(frameBytes);
}

int ModuleFileUtility::InitCompressedWriting(WriteStream& out, const AudioCodecInfo& codec)
{
    Log(ZtTraceLevel::Debug, "ModuleFileUtility::InitCompressedWriting(out= 0x%p)", static_cast<void*>(&out));
    m_writing = false;
    if (!codec.NameIs("ilbc") || (codec.pacsize != 160 && codec.pacsize != 240))
        return Fail("codecInst defines unsupported compression codec!");
    m_codecId = codec.pacsize == 160 ? kIlbc20Ms : kIlbc30Ms;
    // The header goes out before m_writing is set, so a failed write does not leave the utility in
    // writing state.
    if (!out.Write(m_codecId == kIlbc20Ms ? kIlbc20Header : kIlbc30Header, kIlbcHeaderSize))
        return -1;
    m_codec = codec;
    m_writing = true;
    return 0;
}

int ModuleFileUtility::WriteCompressedData(WriteStream& out, const std::int8_t* data, std::uint32_t length)
{
    if (!data)
        return Fail("buffer NULL");
    // The bytes pass through unframed, so callers need to hand over whole frames of the size
    // announced by the header.
    return out.Write(data, length) ? static_cast<int>(length) : -1;
}

int ModuleFileUtility::InitPreEncodedReading(ReadStream& in, const AudioCodecInfo& codec)
{
    std::uint8_t id = 0;
    // The first byte is the codec number that InitPreEncodedWriting stored. It has to match the
    // codec the caller expects, as nothing else in the file names the codec.
    if (in.Read(&id, 1) != 1)
        return Fail("Not a valid PreEncoded file!");
    if (SetCodec(codec) != 0)
        return Fail("Pre-encoded file send codec mismatch!");
    if (id != m_codecId)
        return Fail("Pre-encoded file format codec mismatch!");
    m_reading = true;
    return 0;
}

int ModuleFileUtility::ReadPreEncodedData(ReadStream& in, std::int8_t* out, std::uint32_t size)
{
    Log(ZtTraceLevel::Stream, "ModuleFileUtility::ReadPreEncodedData(in= 0x%p, outData= 0x%p, bufferSize= %u)",
        static_cast<void*>(&in), static_cast<void*>(out), size);
    if (!out)
        return Fail("output buffer NULL");
    std::uint8_t lengthBytes[2];
    // At the end the stream starts over, and the codec byte has to be taken off again before the
    // next length. Otherwise it would be read as the low byte of that length.
    if (in.Read(lengthBytes, 2) != 2) {
        std::uint8_t id = 0;
        if (in.Rewind() != 0 || in.Read(&id, 1) != 1 || in.Read(lengthBytes, 2) != 2)
            return -1;
    }
    // Low byte first: 0x2C and 0x01 give 44 + 256 = 300.
    const std::uint32_t length = lengthBytes[0] | std::uint32_t{lengthBytes[1]} << 8;
    // Checked before the payload is read, so a large length cannot run past the buffer. The length
    // bytes are consumed by then, so the caller's buffer needs room for the largest frame from the
    // start.
    if (length > size)
        return Fail("buffer not large enough to read %u bytes of pre-encoded data!", length);
    if (in.Read(out, length) != static_cast<int>(length))
        return Fail("Pre-encoded frame cut short!");
    return static_cast<int>(length);
}

int ModuleFileUtility::InitPreEncodedWriting(WriteStream& out, const AudioCodecInfo& codec)
{
    if (SetCodec(codec) != 0)
        return Fail("CodecInst not recognized!");
    m_writing = true;
    // The codec byte written below is part of the count.
    m_bytesWritten = 1;
    const auto id = static_cast<std::uint8_t>(m_codecId);
    return out.Write(&id, 1) ? 0 : -1;
}

int ModuleFileUtility::WritePreEncodedData(WriteStream& out, const std::int8_t* data, std::uint32_t length)
{
    if (!data)
        return Fail("buffer NULL");
    // Low byte first, as ReadPreEncodedData puts it together: 300 is 0x012C and is stored as 0x2C,
    // 0x01.
    const std::uint8_t lengthBytes[2] = {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8)};
    if (!out.Write(lengthBytes, 2) || !out.Write(data, length))
        return -1;
    m_bytesWritten += length + 2;
    // The result includes the two length bytes, so a 38-byte frame returns 40.
    return static_cast<int>(length + 2);
}

int ModuleFileUtility::InitMp3Writing(WriteStream&, const AudioCodecInfo& codec)
{
    if (SetCodec(codec) != 0)
        return Fail("codecInst identifies unsupported codec!");
    m_writing = true;
    // Nothing is written at the start, since the MP3 frames go out without a file header; the
    // count begins at zero.
    m_bytesWritten = 0;
    return 0;
}

int ModuleFileUtility::WriteMp3Data(WriteStream& out, const std::int8_t* data, std::uint32_t length)
{
    return WriteCounted(out, data, length);
}

void ModuleFileUtility::SetPcmCodec(std::uint32_t rateHz)
{
    // The bit rate is 16 times the sample rate, for instance 16 * 16000 = 256000.
    switch (rateHz) {
    case 8000:
        SetRecord(m_codec, -1, "L16", 8000, 160, 1, 128000);
        m_codecId = kL16_8k;
        break;
    case 16000:
        SetRecord(m_codec, -1, "L16", 16000, 320, 1, 256000);
        m_codecId = kL16_16k;
        break;
    case 32000:
        SetRecord(m_codec, -1, "L16", 32000, 320, 1, 512000);
        m_codecId = kL16_32k;
        break;
    default:
        break;
    }
}

int ModuleFileUtility::InitPCMReading(ReadStream& pcm, std::uint32_t startMs, std::uint32_t stopMs,
                                      std::uint32_t rateHz)
{
    Log(ZtTraceLevel::Info, "ModuleFileUtility::InitPCMReading(pcm= 0x%p, start=%u, stop=%u, freq=%u)",
        static_cast<void*>(&pcm), startMs, stopMs, rateHz);
    m_playoutPositionMs = 0;
    m_startPointMs = startMs;
    m_stopPointMs = stopMs;
    m_reading = false;
    SetPcmCodec(rateHz);
    // Two bytes a sample for a hundredth of a second: 16000 Hz gives 320 bytes.
    m_readSizeBytes = 2 * static_cast<std::uint32_t>(m_codec.plfreq) / 100;
    // Zero appears when no rate has been set yet. A rate left from an earlier codec can be too
    // high: 48000 Hz would need 960 bytes.
    if (m_readSizeBytes == 0 || m_readSizeBytes > kMaxPcmChunkBytes)
        return -1;
    // Skipping goes in 10 ms steps, so a start of 25 begins at 30 ms. A file that ends before the
    // start point is refused.
    while (m_playoutPositionMs < startMs) {
        if (pcm.Read(m_temp.data(), m_readSizeBytes) != static_cast<int>(m_readSizeBytes))
            return -1;
        m_playoutPositionMs += 10;
    }
    m_reading = true;
    return 0;
}

int ModuleFileUtility::ReadPCMData(ReadStream& pcm, std::int8_t* out, std::uint32_t size)
{
    Log(ZtTraceLevel::Stream, "ModuleFileUtility::ReadPCMData(pcm= 0x%p, outData= 0x%p, bufSize= %u)",
        static_cast<void*>(&pcm), static_cast<void*>(out), size);
    // The same size as m_readSizeBytes, since a fiftieth of the rate equals two bytes times a
    // hundredth of it.
    const std::uint32_t wanted = static_cast<std::uint32_t>(m_codec.plfreq) / 50;
    if (!out || size < wanted)
        return Fail("ReadPCMData: buffer not long enough for a 10ms frame.");
    if (!m_reading)
        return -1;

    int read = pcm.Read(out, wanted);
    // A read error is treated like the end of the file, and the addition to out below needs a
    // count that is not negative.
    if (read < 0)
        read = 0;
    // A chunk cut off by the end is filled up from the start point: with 320 bytes wanted and 100
    // read, the other 220 come from the new pass. InitPCMReading gets the current rate, so the
    // codec stays the same.
    if (static_cast<std::uint32_t>(read) < wanted) {
        if (pcm.Rewind() == 0) {
            if (InitPCMReading(pcm, m_startPointMs, m_stopPointMs, static_cast<std::uint32_t>(m_codec.plfreq)) != 0) {
                m_reading = false;
                return read > 0 ? read : Fail("ReadPCMData: Failed to rewind audio file.");
            }
            const int rest = pcm.Read(out + read, wanted - static_cast<std::uint32_t>(read));
            if (rest < 0) {
                m_reading = false;
                return read > 0 ? read : Fail("ReadPCMData: Failed to rewind audio file.");
            }
            read += rest;
        } else {
            // A stream that cannot rewind still delivers its last partial chunk; the next call
            // then fails because reading has ended.
            m_reading = false;
            if (read == 0) {
                Log(ZtTraceLevel::Stream, "ReadPCMData: end of file");
                return -1;
            }
        }
    }
    m_playoutPositionMs += 10;
    if (m_stopPointMs > 0 && m_playoutPositionMs >= m_stopPointMs && pcm.Rewind() == 0)
        InitPCMReading(pcm, m_startPointMs, m_stopPointMs, static_cast<std::uint32_t>(m_codec.plfreq));
    return read;
}

int ModuleFileUtility::InitPCMWriting(WriteStream&, std::uint32_t rateHz)
{
    SetPcmCodec(rateHz);
    if (m_codecId != kL16_8k && m_codecId != kL16_16k && m_codecId != kL16_32k)
        return Fail("CodecInst is not 8KHz PCM or 16KHz PCM!");
    m_writing = true;
    // Raw PCM has no header, so the count starts at zero and covers sound alone.
    m_bytesWritten = 0;
    return 0;
}

int ModuleFileUtility::WritePCMData(WriteStream& out, const std::int8_t* data, std::uint32_t length)
{
    return WriteCounted(out, data, length);
}

int ModuleFileUtility::WriteCounted(WriteStream& out, const std::int8_t* data, std::uint32_t length)
{
    if (!data)
        return Fail("buffer NULL");
    if (!out.Write(data, length))
        return -1;
    // Counted only after a successful write, because UpdateWavHeader derives the length in the
    // header from this number.
    m_bytesWritten += length;
    return static_cast<int>(length);
}

} // namespace ztav
