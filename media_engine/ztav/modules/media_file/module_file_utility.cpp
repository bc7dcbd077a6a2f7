/*
 * Maps codec records to the utility's own codec numbers, passes ZTM reads and writes on to a
 * reader or writer object, and works out how long a file plays from its size. SetRecord, SetCodec,
 * Log and Fail also serve the PCM, iLBC, pre-encoded, MP3 and WAV methods. A ZTM session starts
 * with an Init call that creates the reader or writer and sets m_reading or m_writing; data calls
 * are refused before that. FileDurationMs parses headers with the same methods that playback uses,
 * so it needs no ZTM or playback session of its own.
 */
#include "media_engine/ztav/modules/media_file/module_file_utility.h"

#include "media_engine/ztav/modules/media_file/file_format.h"
#include "media_engine/ztav/modules/media_file/ztm_reader.h"
#include "media_engine/ztav/modules/media_file/ztm_writer.h"
#include "media_engine/ztav/system_wrappers/engine_file.h"
#include "media_engine/ztav/system_wrappers/trace.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstring>

namespace ztav {

namespace {

/// WAV files at these rates carry their 16-bit sound under the 16 kHz number.
bool IsWavOnlyL16Rate(int rateHz)
{
    // SetWavCodec reports 11025, 22050 and 44100 Hz files as 11000, 22000 and 44000 Hz, so both
    // spellings are listed. A record obtained from reading such a file is therefore accepted again
    // for writing.
    switch (rateHz) {
    case 11000:
    case 11025:
    case 22000:
    case 22050:
    case 44000:
    case 44100:
    case 48000:
        return true;
    default:
        return false;
    }
}

} // namespace

// The packet size counts samples, not bytes: iLBC at 8000 Hz with 160 is a 20 ms packet.
void ModuleFileUtility::SetRecord(AudioCodecInfo& codec, int pltype, const char* name, int rateHz, int pacsize,
                                  int channels, int rate)
{
    codec.pltype = pltype;
    codec.SetName(name);
    codec.plfreq = rateHz;
    codec.pacsize = pacsize;
    codec.channels = channels;
    codec.rate = rate;
}

// Rate tells the numbers of awsc and L16 apart, packet size those of iLBC; the remaining codecs go
// by name alone.
int ModuleFileUtility::CodecIdOf(const AudioCodecInfo& codec)
{
    if (codec.NameIs("awsc"))
        return codec.plfreq == 16000 ? kAwsc16k : codec.plfreq == 32000 ? kAwsc32k : kNoCodec;
    if (codec.NameIs("L16")) {
        switch (codec.plfreq) {
        case 8000:
            return kL16_8k;
        case 16000:
            return kL16_16k;
        case 32000:
            return kL16_32k;
        default:
            // A 44100 Hz record gets kL16_16k here, yet its plfreq stays 44100, and that is the
            // rate InitWavWriting puts into the header.
            return IsWavOnlyL16Rate(codec.plfreq) ? kL16_16k : kNoCodec;
        }
    }
    if (codec.NameIs("PCMU"))
        return kPcmu;
    if (codec.NameIs("PCMA"))
        return kPcma;
    if (codec.NameIs("ilbc"))
        return codec.pacsize == 160 ? kIlbc20Ms : codec.pacsize == 240 ? kIlbc30Ms : kNoCodec;
    if (codec.NameIs("G722"))
        return kG722;
    if (codec.NameIs("mp3"))
        return kMp3;
    return kNoCodec;
}

ModuleFileUtility::ModuleFileUtility(std::int32_t id)
    : m_id(id)
{
    // Zero is the payload type of PCMU, so a record that is not set yet carries -1 instead.
    m_codec.pltype = -1;
    Log(ZtTraceLevel::Memory, "ModuleFileUtility::ModuleFileUtility()");
}

ModuleFileUtility::~ModuleFileUtility()
{
    Log(ZtTraceLevel::Memory, "ModuleFileUtility::~ModuleFileUtility()");
    // CloseZtmWriting resets the pointer, so a writer that was closed properly is not closed a
    // second time here.
    if (m_ztmWriter && m_writing)
        m_ztmWriter->Close();
    if (m_ztmReader && m_reading)
        m_ztmReader->Close();
}

void ModuleFileUtility::Log(ZtTraceLevel level, const char* format, ...) const
{
    va_list arguments;
    va_start(arguments, format);
    Trace::AddV(level, TraceModule::File, m_id, format, arguments);
    va_end(arguments);
}

// Returns -1 in every case, so a caller can trace the reason and leave in one statement. The
// format attribute on the declaration counts the hidden object pointer as argument 1, which is why
// the format string is number 2.
int ModuleFileUtility::Fail(const char* format, ...) const
{
    va_list arguments;
    va_start(arguments, format);
    Trace::AddV(ZtTraceLevel::Error, TraceModule::File, m_id, format, arguments);
    va_end(arguments);
    return -1;
}

int ModuleFileUtility::SetCodec(const AudioCodecInfo& codec)
{
    // The number is cleared first, so a refused codec leaves kNoCodec behind while m_codec keeps
    // its earlier record.
    m_codecId = kNoCodec;
    const int id = CodecIdOf(codec);
    if (id == kNoCodec)
        return -1;
    m_codec = codec;
    m_codecId = id;
    return 0;
}

int ModuleFileUtility::codec_info(AudioCodecInfo& codec) const
{
    if (!m_reading && !m_writing)
        return Fail("CodecInst: not currently reading audio file!");
    // The ZTM reader is asked for its codec itself, since InitZtmReading puts nothing into
    // m_codec; the other formats keep theirs there.
    if (m_ztmReader) {
        m_ztmReader->CodecInfo(&codec);
        return 0;
    }
    codec = m_codec;
    return 0;
}

int ModuleFileUtility::InitZtmReading(ReadStream& in)
{
    if (m_reading || m_ztmReader)
        return Fail("ModuleFileUtility::InitZtmReading already reading");
    m_ztmReader = std::make_unique<ZTMReader>();
    if (m_ztmReader->Open(&in) != 0)
        return -1;
    m_playoutPositionMs = 0;
    m_reading = true;
    return 0;
}

// The stream argument is ignored, because the reader was bound to its stream in InitZtmReading.
int ModuleFileUtility::ReadZtmData(ReadStream&, std::int8_t* out, std::uint32_t size)
{
    if (!m_reading || !m_ztmReader)
        return Fail("ReadZtmData, not in reading!");
    const int result = m_ztmReader->GetData(reinterpret_cast<std::uint8_t*>(out), size);
    // The position comes from the reader rather than being counted up here in fixed steps as for
    // the other formats.
    m_playoutPositionMs = m_ztmReader->PositionMs();
    return result;
}

bool ModuleFileUtility::ZtmAtEnd() const
{
    // With nothing being read the answer is true, so a loop that reads until the end stops at
    // once.
    return m_reading && m_ztmReader ? m_ztmReader->AtEnd() : true;
}

int ModuleFileUtility::InitZtmWriting(WriteStream& out, const AudioCodecInfo& codec)
{
    if (m_writing || m_ztmWriter)
        return Fail("ModuleFileUtility::InitZtmWriting already writing");
    m_ztmWriter = std::make_unique<ZTMWriter>();
    if (m_ztmWriter->Open(codec, &out) != 0) {
        // Dropping the writer lets a later call try again; the check at the top would refuse it
        // otherwise.
        m_ztmWriter.reset();
        return -1;
    }
    m_codec = codec;
    m_writing = true;
    m_bytesWritten = m_ztmWriter->BytesWritten();
    return 0;
}

int ModuleFileUtility::WriteZtmData(WriteStream&, const std::int8_t* data, std::uint32_t length)
{
    if (!m_writing || !m_ztmWriter)
        return Fail("WriteZtmData, not in writing!");
    const int result = m_ztmWriter->Write(reinterpret_cast<const std::uint8_t*>(data), length);
    m_bytesWritten = m_ztmWriter->BytesWritten();
    return result;
}

int ModuleFileUtility::CloseZtmWriting()
{
    // Closing with nothing open succeeds, so a repeated call does no harm.
    if (!m_writing || !m_ztmWriter)
        return 0;
    // The result is kept until the writer is gone and the flag cleared, so even a failed close
    // ends the session.
    const int result = m_ztmWriter->Close();
    m_ztmWriter.reset();
    m_writing = false;
    return result;
}

int ModuleFileUtility::FileDurationMs(const char* fileName, int fileFormat, std::uint32_t)
{
    if (!fileName)
        return Fail("filename NULL");
    struct stat status;
    if (::stat(fileName, &status) != 0)
        return Fail("failed to retrieve file size with stat!");
    // 64 bits keep the multiplications by 160 and 240 below from overflowing for large files.
    const auto size = static_cast<std::uint64_t>(status.st_size);
    auto file = EngineFile::Create();
    if (file->OpenFile(fileName, true) != 0)
        return Fail("failed to open file %s!", fileName);

    std::int64_t duration = -1;
    switch (static_cast<FileFormat>(fileFormat)) {
    case FileFormat::Wav:
        if (ReadWavHeader(*file) != 0)
            return Fail("failed to read WAV file header!");
        // 44 is the size of a plain WAV header. At 16 kHz mono with 16 bits, 320044 bytes give
        // 320000 / 32 = 10000 ms. ReadWavHeader refuses fewer than 1000 bytes per second, so the
        // divisor is never zero.
        duration = size >= 44 ? static_cast<std::int64_t>((size - 44) / (m_wav.bytesPerSecond / 1000)) : 0;
        break;
    case FileFormat::CompressedIlbc:
        if (ReadCompressedHeader(*file) != 0)
            return -1;
        // Eight bits times 20 ms is 160, and a 38-byte frame has 304 bits, so 38 bytes give 20 ms.
        // Likewise 50 bytes give 50 * 240 / 400 = 30 ms.
        duration = static_cast<std::int64_t>(m_codecId == kIlbc20Ms ? size * 160 / 304 : size * 240 / 400);
        break;
    case FileFormat::PreEncoded:
        // Each pre-encoded frame carries its own length, so the file size does not tell how many
        // frames there are.
        return Fail("cannot determine duration of Pre-Encoded file!");
    case FileFormat::Pcm16kHz:
        // 16000 samples of two bytes a second make 32 bytes a millisecond; at 8 kHz it is 16.
        duration = static_cast<std::int64_t>(size / 32);
        break;
    case FileFormat::Pcm8kHz:
        duration = static_cast<std::int64_t>(size / 16);
        break;
    default:
        return Fail("unsupported file format %d!", fileFormat);
    }
    // The result is an int, so longer durations are capped instead of wrapping to a negative
    // number that would look like a failure.
    return static_cast<int>(std::min<std::int64_t>(duration, INT32_MAX));
}

} // namespace ztav
