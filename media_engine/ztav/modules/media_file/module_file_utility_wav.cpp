/*
 * Parses WAV headers, reads their sound in 10 ms chunks as mono or as separate sides, and writes
 * WAV files. InitWavReading runs ReadWavHeader, which walks the chunks into m_wav and checks them,
 * then SetWavCodec, then skips to the start point. Both read methods go through ReadWavChunk,
 * which counts the data used and starts the file over at its end, and then convert the samples.
 * Writing begins with a header for zero samples; UpdateWavHeader must be called after the last
 * data to put the real length in.
 */
#include "media_engine/ztav/modules/audio_processing/wav_header.h"
#include "media_engine/ztav/modules/media_file/module_file_utility.h"

#include <cstring>

namespace ztav {

namespace {

// The word RIFF, four size bytes and the word WAVE.
constexpr std::uint32_t kRiffHeaderSize = 12;
constexpr std::uint32_t kChunkHeaderSize = 8;
// The fields used here fill the first 16 bytes of the format chunk; whatever a longer chunk adds
// is skipped.
constexpr std::uint32_t kFormatChunkBytes = 16;
// Below this limit, adding the pad byte to a chunk size cannot overflow 32 bits.
constexpr std::uint32_t kMaxSkippedChunk = 0x80000000u;
// FileDurationMs divides by a thousandth of this rate, which would be zero for smaller values.
constexpr std::uint32_t kMinBytesPerSecond = 1000;

enum WavTag : std::uint16_t { kPcm = 1, kALaw = 6, kMuLaw = 7 };

std::uint32_t Le16(const std::uint8_t* in)
{
    // Put together from single bytes, so neither the byte order of the machine nor the alignment
    // of the buffer matters. 0x44 and 0xAC give 0xAC44, which is 44100.
    return std::uint32_t{in[0]} | std::uint32_t{in[1]} << 8;
}

std::uint32_t Le32(const std::uint8_t* in)
{
    return Le16(in) | Le16(in + 2) << 16;
}

} // namespace

int ModuleFileUtility::SkipBytes(ReadStream& wav, std::uint32_t count, const char* message)
{
    // Skipped by reading, in pieces that fit m_temp: 4000 bytes go as 1920, 1920 and 160. A count
    // of 0 leaves the stream untouched.
    while (count > 0) {
        const std::uint32_t piece = std::min<std::uint32_t>(count, kMaxChunkBytes);
        // The message goes in as an argument, not as the format, so a percent sign in it would do
        // no harm.
        if (wav.Read(m_temp.data(), piece) != static_cast<int>(piece))
            return Fail("%s", message);
        count -= piece;
    }
    return 0;
}

int ModuleFileUtility::ReadWavChunks(ReadStream& wav)
{
    std::uint8_t header[kChunkHeaderSize];
    bool haveFormat = false;
    // Ends successfully only at the data chunk, leaving the stream at the first sound byte.
    // Running out of chunk headers before that is a failure.
    while (wav.Read(header, kChunkHeaderSize) == static_cast<int>(kChunkHeaderSize)) {
        const std::uint32_t size = Le32(header + 4);
        // Chunks of odd size are followed by a pad byte.
        const std::uint32_t pad = size & 1;
        if (std::memcmp(header, "fmt ", 4) == 0) {
            std::uint8_t format[kFormatChunkBytes];
            if (size < kFormatChunkBytes || wav.Read(format, kFormatChunkBytes) != static_cast<int>(kFormatChunkBytes))
                return Fail("File corrupted, reached EOF (reading fmt)");
            m_wav.formatTag = static_cast<std::uint16_t>(Le16(format));
            m_wav.channels = static_cast<std::uint16_t>(Le16(format + 2));
            m_wav.sampleRate = Le32(format + 4);
            m_wav.bytesPerSecond = Le32(format + 8);
            m_wav.blockAlign = static_cast<std::uint16_t>(Le16(format + 12));
            m_wav.bitsPerSample = static_cast<std::uint16_t>(Le16(format + 14));
            haveFormat = true;
            // The size was checked to be at least 16 above, so the subtraction cannot wrap. A
            // format chunk of 18 bytes skips 2.
            if (SkipBytes(wav, size - kFormatChunkBytes + pad, "File corrupted, reached EOF (reading fmt)") != 0)
                return -1;
        } else if (std::memcmp(header, "data", 4) == 0) {
            m_wavDataLength = size;
            // The format chunk has to come before the data, because the sound cannot be
            // interpreted without it and the walk does not go past the data chunk.
            return haveFormat ? 0 : Fail("Coding formatTag value=%d not supported!", 0);
        } else if (size > 0 && size < kMaxSkippedChunk) {
            // The pad byte must be skipped along with the chunk, or the next header would be read
            // one byte off.
            if (SkipBytes(wav, size + pad, "File corrupted, reached EOF (reading other)") != 0)
                return -1;
        }
    }
    return Fail("File corrupted, reached EOF (reading other)");
}

int ModuleFileUtility::ReadWavHeader(ReadStream& wav)
{
    // Cleared so that values from an earlier file cannot pass the checks below in place of missing
    // ones.
    m_wav = {};
    m_wavDataLength = 0;
    std::uint8_t riff[kRiffHeaderSize];
    if (wav.Read(riff, kRiffHeaderSize) != static_cast<int>(kRiffHeaderSize))
        return Fail("Not a wave file (too short)");
    if (std::memcmp(riff, "RIFF", 4) != 0)
        return Fail("Not a wave file (does not have RIFF)");
    // The four bytes between the two words hold a size, which is not used.
    if (std::memcmp(riff + 8, "WAVE", 4) != 0)
        return Fail("Not a wave file (does not have WAVE)");
    if (ReadWavChunks(wav) != 0)
        return -1;

    if (m_wav.formatTag != kPcm && m_wav.formatTag != kALaw && m_wav.formatTag != kMuLaw)
        return Fail("Coding formatTag value=%d not supported!", m_wav.formatTag);
    if (m_wav.channels < 1 || m_wav.channels > 2)
        return Fail("nChannels value=%d not supported!", m_wav.channels);
    if (m_wav.bitsPerSample != 8 && m_wav.bitsPerSample != 16)
        return Fail("nBitsPerSample value=%d not supported!", m_wav.bitsPerSample);
    if (m_wav.bytesPerSecond < kMinBytesPerSecond)
        return Fail("bytes per second value=%u not supported!", m_wav.bytesPerSecond);

    // Calculated in 64 bits, since the header may claim any 32-bit sample rate. The largest
    // accepted case is 48 kHz stereo with 16 bits: 2 * 480 * 16 / 8 = 1920 bytes, which fills
    // m_temp exactly. Rates under 100 Hz give zero and are refused, because a read of 0 bytes
    // stands for the end.
    const std::uint64_t chunk = std::uint64_t{m_wav.channels} * FramesPer10Ms() * m_wav.bitsPerSample / 8;
    if (chunk == 0 || chunk > kMaxChunkBytes)
        return Fail("10 ms of %u Hz is more than the read buffer holds!", m_wav.sampleRate);
    m_readSizeBytes = static_cast<std::uint32_t>(chunk);
    return 0;
}

// The division rounds down: 11025 Hz gives 110 frames and 22050 Hz gives 220.
std::uint32_t ModuleFileUtility::FramesPer10Ms() const
{
    // 44.1 kHz is read as 440 samples every 10 ms, as if it were 44 kHz.
    return m_wav.sampleRate == 44100 ? 440 : m_wav.sampleRate / 100;
}

bool ModuleFileUtility::WidensSamples() const
{
    // A-law and mu-law also use 8 bits a sample, but those are compressed codes and are handed out
    // as they are.
    return m_wav.formatTag == kPcm && m_wav.bitsPerSample == 8;
}

std::uint32_t ModuleFileUtility::DeliveredBytes(std::uint32_t readBytes) const
{
    // 8-bit PCM at 8 kHz mono reads 80 bytes and delivers 160.
    return WidensSamples() ? 2 * readBytes : readBytes;
}

int ModuleFileUtility::SetWavCodec()
{
    const std::uint32_t rate = m_wav.sampleRate;
    const int channels = m_wav.channels;
    const int bitRate = static_cast<int>(m_wav.bitsPerSample * rate);
    m_codec = {};
    if (m_wav.formatTag == kMuLaw) {
        // Payload types 0 and 8 are the fixed RTP numbers of PCMU and PCMA. The packet is 10 ms
        // long.
        SetRecord(m_codec, 0, "PCMU", static_cast<int>(rate), static_cast<int>(rate / 100), channels, bitRate);
        m_codecId = kPcmu;
        return 0;
    }
    if (m_wav.formatTag == kALaw) {
        SetRecord(m_codec, 8, "PCMA", static_cast<int>(rate), static_cast<int>(rate / 100), channels, bitRate);
        m_codecId = kPcma;
        return 0;
    }
    // 8-bit sound is handed out widened to 16 bits, so it is L16 too.
    const int packet = static_cast<int>(FramesPer10Ms());
    int codecRate = static_cast<int>(rate);
    switch (rate) {
    case 8000:
        m_codecId = kL16_8k;
        break;
    case 16000:
        m_codecId = kL16_16k;
        break;
    case 32000:
        m_codecId = kL16_32k;
        break;
    case 11025:
    case 22050:
    case 44100:
        // The reported rate is made to fit the rounded packet: 22050 Hz has 220 frames, so the
        // codec says 22000. Rate and packet size then agree on exactly 10 ms.
        codecRate = packet * 100;
        [[fallthrough]];
    case 48000:
        m_codecId = kL16_16k;
        break;
    default:
        return Fail("Unsupported PCM frequency!");
    }
    // The bit rate uses 16 bits even for an 8-bit file, because the samples leave here widened.
    SetRecord(m_codec, -1, "L16", codecRate, packet, channels, 16 * codecRate);
    return 0;
}

int ModuleFileUtility::InitWavReading(ReadStream& wav, std::uint32_t startMs, std::uint32_t stopMs)
{
    m_reading = false;
    if (ReadWavHeader(wav) != 0)
        return Fail("failed to read WAV header!");
    // Both counters restart with every pass, so the loop back to the start and a new file begin
    // the same way.
    m_playoutPositionMs = 0;
    m_wavDataRead = 0;
    if (SetWavCodec() != 0)
        return -1;
    while (m_playoutPositionMs < startMs) {
        // The data length is checked before each read, so chunks lying behind the sound are never
        // taken for it, and the unsigned difference cannot wrap. A start of 25 drops three chunks
        // and begins at 30 ms.
        if (m_wavDataLength - m_wavDataRead < m_readSizeBytes
            || wav.Read(m_temp.data(), m_readSizeBytes) != static_cast<int>(m_readSizeBytes))
            return Fail("InitWavReading(), EOF before start position");
        m_wavDataRead += m_readSizeBytes;
        m_playoutPositionMs += 10;
    }
    m_bytesPerSample = m_wav.bitsPerSample / 8;
    // Kept for the restarts that ReadWavChunk and ReadWavBytes make.
    m_startPointMs = startMs;
    m_stopPointMs = stopMs;
    m_reading = true;
    return 0;
}

int ModuleFileUtility::ReadWavBytes(ReadStream& wav, std::uint8_t* out, std::uint32_t size)
{
    // Returns 0 for success, not a byte count. A short read means the stream ends earlier than the
    // header says, and it is then handled like the end of the sound.
    if (wav.Read(out, size) == static_cast<int>(size))
        return 0;
    // InitWavReading reads the header again and resets the counters, so what ReadWavChunk adds
    // afterwards belongs to the new pass.
    if (wav.Rewind() != 0 || InitWavReading(wav, m_startPointMs, m_stopPointMs) != 0
        || wav.Read(out, size) != static_cast<int>(size)) {
        m_reading = false;
        return -1;
    }
    return 0;
}

int ModuleFileUtility::ReadWavChunk(ReadStream& wav, std::uint8_t* out, std::uint32_t size)
{
    // A tail shorter than one chunk is dropped: of 1000 data bytes in chunks of 320, 960 are
    // delivered and 40 are not.
    if (m_wavDataLength - m_wavDataRead < size) {
        if (wav.Rewind() != 0) {
            // A stream that cannot rewind ends normally with 0, whereas a header that fails on the
            // second pass gives -1.
            m_reading = false;
            return 0;
        }
        if (InitWavReading(wav, m_startPointMs, m_stopPointMs) != 0) {
            m_reading = false;
            return -1;
        }
    }
    if (ReadWavBytes(wav, out, size) != 0)
        return -1;
    m_wavDataRead += size;
    m_playoutPositionMs += 10;
    if (m_stopPointMs > 0 && m_playoutPositionMs >= m_stopPointMs
        && (wav.Rewind() != 0 || InitWavReading(wav, m_startPointMs, m_stopPointMs) != 0))
        m_reading = false;
    return static_cast<int>(size);
}

int ModuleFileUtility::ReadWavDataAsMono(ReadStream& wav, std::int8_t* out, std::uint32_t size)
{
    Log(ZtTraceLevel::Stream, "ModuleFileUtility::ReadWavDataAsMono(wav= 0x%p, outData= 0x%p, bufSize= %u)",
        static_cast<void*>(&wav), static_cast<void*>(out), size);
    const bool stereo = m_wav.channels == 2;
    // Mixing two sides into one halves the bytes: 48 kHz stereo with 16 bits reads 1920 and
    // delivers 960.
    const std::uint32_t fileBytes = stereo ? m_readSizeBytes / 2 : m_readSizeBytes;
    const std::uint32_t delivered = DeliveredBytes(fileBytes);
    if (!out)
        return Fail("ReadWavDataAsMono: output buffer NULL!");
    if (size < delivered)
        return Fail("ReadWavDataAsMono: output buffer is too short!");
    if (!m_reading)
        return Fail("ReadWavDataAsMono: no longer reading file.");

    auto* samples = reinterpret_cast<std::int16_t*>(out);
    // Sound that needs no conversion is read straight into the caller's buffer. Stereo shrinks and
    // 8-bit PCM grows, so those go through m_temp; the size check above covers the delivered
    // bytes, not the bytes read.
    std::uint8_t* target = stereo || WidensSamples() ? m_temp.data() : reinterpret_cast<std::uint8_t*>(out);
    const int read = ReadWavChunk(wav, target, m_readSizeBytes);
    // The end is passed on as 0 without an error line.
    if (read == 0)
        return 0;
    if (read < 0)
        return Fail("ReadWavDataAsMono: failed to read data from WAV file.");

    if (m_bytesPerSample == 1) {
        const std::uint32_t count = fileBytes;
        for (std::uint32_t i = 0; i < count; ++i) {
            const int value = stereo ? (m_temp[2 * i] + m_temp[2 * i + 1] + 1) >> 1 : m_temp[i];
            if (WidensSamples())
                samples[i] = static_cast<std::int16_t>((value - 128) * 256);
            else
                reinterpret_cast<std::uint8_t*>(out)[i] = static_cast<std::uint8_t>(value);
        }
    } else if (stereo) {
        // The sums are formed in int, so two samples of 32767 give (65534 + 1) >> 1 = 32767
        // without overflow. Mono 16-bit sound needs no step here, as it is in the output buffer
        // already.
        const auto* pairs = reinterpret_cast<const std::int16_t*>(m_temp.data());
        for (std::uint32_t i = 0; i < fileBytes / 2; ++i)
            samples[i] = static_cast<std::int16_t>((pairs[2 * i] + pairs[2 * i + 1] + 1) >> 1);
    }
    return static_cast<int>(delivered);
}

int ModuleFileUtility::ReadWavDataAsStereo(ReadStream& wav, std::int8_t* left, std::int8_t* right, std::uint32_t size)
{
    if (m_wav.channels != 2)
        return Fail("ReadWavDataAsStereo: WAV file does not contain stereo data!");
    if (!m_reading)
        return Fail("ReadWavDataAsStereo: no longer reading file.");
    // Each side gets half of the chunk, and size is the room in each of the two buffers, not in
    // both together.
    const std::uint32_t half = m_readSizeBytes / 2;
    const std::uint32_t delivered = DeliveredBytes(half);
    if (!left || !right || size < delivered)
        return Fail("ReadWavData: Output buffers are too short!");
    // The end of the sound counts as a failure here and gives -1, unlike the 0 of
    // ReadWavDataAsMono.
    if (ReadWavChunk(wav, m_temp.data(), m_readSizeBytes) <= 0)
        return Fail("ReadWavDataAsStereo: failed to read data from WAV file.");

    if (m_bytesPerSample == 1) {
        // One byte a sample, so half is also the number of samples for each side.
        for (std::uint32_t i = 0; i < half; ++i) {
            if (WidensSamples()) {
                reinterpret_cast<std::int16_t*>(left)[i] = static_cast<std::int16_t>((m_temp[2 * i] - 128) * 256);
                reinterpret_cast<std::int16_t*>(right)[i] = static_cast<std::int16_t>((m_temp[2 * i + 1] - 128) * 256);
            } else {
                left[i] = static_cast<std::int8_t>(m_temp[2 * i]);
                right[i] = static_cast<std::int8_t>(m_temp[2 * i + 1]);
            }
        }
    } else if (m_bytesPerSample == 2) {
        const auto* pairs = reinterpret_cast<const std::int16_t*>(m_temp.data());
        // Two bytes a sample: at 48 kHz half is 960 bytes, which makes 480 samples for each side.
        for (std::uint32_t i = 0; i < half / 2; ++i) {
            reinterpret_cast<std::int16_t*>(left)[i] = pairs[2 * i];
            reinterpret_cast<std::int16_t*>(right)[i] = pairs[2 * i + 1];
        }
    } else {
        return Fail("ReadWavStereoData: unsupported sample size %u!", m_bytesPerSample);
    }
    return static_cast<int>(delivered);
}

int ModuleFileUtility::WriteWavHeader(WriteStream& wav, int channels, std::uint32_t rateHz, int formatTag,
                                      int bytesPerSample, std::uint32_t samples)
{
    std::uint8_t header[kWavHeaderSize];
    // The qualification is needed, because inside the class the member function and the member
    // struct hide the names of the same spelling in the namespace.
    if (!ztav::WriteWavHeader(header, sizeof header, channels, static_cast<int>(rateHz),
                              static_cast<ztav::WavFormat>(formatTag), bytesPerSample, samples))
        return -1;
    return wav.Write(header, sizeof header) ? 0 : -1;
}

int ModuleFileUtility::InitWavWriting(WriteStream& wav, const AudioCodecInfo& codec)
{
    if (SetCodec(codec) != 0)
        return Fail("codecInst identifies unsupported codec!");
    m_writing = false;
    // A codec record without a channel count is written as mono; UpdateWavHeader applies the same
    // rule, so both headers agree.
    const int channels = codec.channels == 0 ? 1 : codec.channels;
    int result = -1;
    if (codec.NameIs("PCMU"))
        result = WriteWavHeader(wav, channels, 8000, kMuLaw, 1, 0);
    else if (codec.NameIs("PCMA"))
        result = WriteWavHeader(wav, channels, 8000, kALaw, 1, 0);
    else if (codec.NameIs("L16"))
        result = WriteWavHeader(wav, channels, static_cast<std::uint32_t>(codec.plfreq), kPcm, 2, 0);
    else
        return Fail("codecInst identifies unsupported codec for WAV file!");
    if (result != 0)
        return -1;
    m_writing = true;
    // The header is not counted, so m_bytesWritten is the length of the sound alone.
    m_bytesWritten = 0;
    return 0;
}

int ModuleFileUtility::WriteWavData(WriteStream& wav, const std::int8_t* data, std::uint32_t length)
{
    Log(ZtTraceLevel::Stream, "ModuleFileUtility::WriteWavData(out= 0x%p, buf= 0x%p, dataLen= %u)",
        static_cast<void*>(&wav), static_cast<const void*>(data), length);
    if (!data)
        return Fail("WriteWavData: input buffer NULL!");
    return WriteCounted(wav, data, length);
}

int ModuleFileUtility::UpdateWavHeader(WriteStream& wav)
{
    // The new header replaces the first one, which has the same size. The stream then stands right
    // behind the header, so data written afterwards would land on the start of the sound.
    if (wav.Rewind() != 0)
        return -1;
    const auto channels = static_cast<std::uint32_t>(m_codec.channels == 0 ? 1 : m_codec.channels);
    if (m_codec.NameIs("L16")) {
        const std::uint32_t block = channels * static_cast<std::uint32_t>(m_codec.plfreq) / 100;
        // The bytes are rounded down to a multiple of block and halved into 16-bit samples,
        // counted over all channels. At 16 kHz mono block is 160, so 1000 bytes become 960 and
        // give 480 samples.
        const std::uint32_t samples = (m_bytesWritten - m_bytesWritten % block) / 2;
        return WriteWavHeader(wav, static_cast<int>(channels), static_cast<std::uint32_t>(m_codec.plfreq), kPcm, 2,
                              samples);
    }
    if (m_codec.NameIs("PCMU") || m_codec.NameIs("PCMA")) {
        // 80 bytes are 10 ms of one channel at one byte a sample, so 1000 mono bytes give 960
        // samples.
        const std::uint32_t samples = m_bytesWritten - m_bytesWritten % (channels * 80);
        return WriteWavHeader(wav, static_cast<int>(channels), 8000, m_codec.NameIs("PCMU") ? kMuLaw : kALaw, 1,
                              samples);
    }
    return 0;
}

} // namespace ztav
