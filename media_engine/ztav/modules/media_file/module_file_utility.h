#pragma once

#include "media_engine/ztav/modules/audio_coding/audio_codec_info.h"
#include "media_engine/ztav/system_wrappers/streams.h"
#include "media_engine/ztav/system_wrappers/trace_types.h"

#include <array>
#include <cstdint>
#include <memory>

namespace ztav {

class ZTMReader;
class ZTMWriter;

/// Reads or writes one audio file of the media file module: WAV, raw 16-bit PCM, iLBC with its text header,
/// pre-encoded frames, MP3 frames (writing only) and ZTM. A read hands out one unit, 10 ms of PCM or one encoded
/// frame; reading a looping stream starts over at its end. Refuses with -1 and a trace line what it cannot read,
/// whatever a header claims. One thread at a time.
class ModuleFileUtility
{
public:
    /// A 10 ms chunk of 48 kHz stereo 16-bit sound, the largest that is read at once.
    static constexpr std::uint32_t kMaxChunkBytes = 1920;

    explicit ModuleFileUtility(std::int32_t id);
    ~ModuleFileUtility();

    int InitWavReading(ReadStream& wav, std::uint32_t startMs = 0, std::uint32_t stopMs = 0);
    /// 16-bit samples, also for an 8-bit file; stereo is mixed down.
    int ReadWavDataAsMono(ReadStream& wav, std::int8_t* out, std::uint32_t size);
    /// Bytes delivered to each side.
    int ReadWavDataAsStereo(ReadStream& wav, std::int8_t* left, std::int8_t* right, std::uint32_t size);
    int InitWavWriting(WriteStream& wav, const AudioCodecInfo& codec);
    int WriteWavData(WriteStream& wav, const std::int8_t* data, std::uint32_t length);
    int UpdateWavHeader(WriteStream& wav);

    int InitCompressedReading(ReadStream& in, std::uint32_t startMs = 0, std::uint32_t stopMs = 0);
    int ReadCompressedData(ReadStream& in, std::int8_t* out, std::uint32_t size);
    int InitCompressedWriting(WriteStream& out, const AudioCodecInfo& codec);
    int WriteCompressedData(WriteStream& out, const std::int8_t* data, std::uint32_t length);

    int InitPreEncodedReading(ReadStream& in, const AudioCodecInfo& codec);
    int ReadPreEncodedData(ReadStream& in, std::int8_t* out, std::uint32_t size);
    int InitPreEncodedWriting(WriteStream& out, const AudioCodecInfo& codec);
    int WritePreEncodedData(WriteStream& out, const std::int8_t* data, std::uint32_t length);

    int InitMp3Writing(WriteStream& out, const AudioCodecInfo& codec);
    int WriteMp3Data(WriteStream& out, const std::int8_t* data, std::uint32_t length);

    int InitPCMReading(ReadStream& pcm, std::uint32_t startMs, std::uint32_t stopMs, std::uint32_t rateHz);
    int ReadPCMData(ReadStream& pcm, std::int8_t* out, std::uint32_t size);
    int InitPCMWriting(WriteStream& out, std::uint32_t rateHz);
    int WritePCMData(WriteStream& out, const std::int8_t* data, std::uint32_t length);

    int InitZtmReading(ReadStream& in);
    int ReadZtmData(ReadStream& in, std::int8_t* out, std::uint32_t size);
    bool ZtmAtEnd() const;
    int InitZtmWriting(WriteStream& out, const AudioCodecInfo& codec);
    int WriteZtmData(WriteStream& out, const std::int8_t* data, std::uint32_t length);
    int CloseZtmWriting();

    int codec_info(AudioCodecInfo& codec) const;
    std::uint32_t PlayoutPositionMs() const { return m_reading ? m_playoutPositionMs : 0; }
    /// In ms, or -1.
    int FileDurationMs(const char* fileName, int fileFormat, std::uint32_t frequencyHz = 16000);

private:
    /// The utility's own codec numbers; also the first byte of a pre-encoded file.
    enum FileCodecId {
        kNoCodec = 0,
        kAwsc16k = 1,
        kAwsc32k = 2,
        kL16_8k = 4,
        kL16_16k = 5,
        kL16_32k = 6,
        kPcmu = 7,
        kPcma = 8,
        kIlbc20Ms = 9,
        kIlbc30Ms = 10,
        kG722 = 11,
        kMp3 = 28,
    };

    struct WavFormat
    {
        std::uint16_t formatTag = 0;
        std::uint16_t channels = 0;
        std::uint32_t sampleRate = 0;
        std::uint32_t bytesPerSecond = 0;
        std::uint16_t blockAlign = 0;
        std::uint16_t bitsPerSample = 0;
    };

    static void SetRecord(AudioCodecInfo& codec, int pltype, const char* name, int rateHz, int pacsize, int channels,
                          int rate);
    static int CodecIdOf(const AudioCodecInfo& codec);
    int SetCodec(const AudioCodecInfo& codec);
    int ReadWavHeader(ReadStream& wav);
    int ReadWavChunks(ReadStream& wav);
    int SkipBytes(ReadStream& wav, std::uint32_t count, const char* message);
    int SetWavCodec();
    /// One chunk of WAV data, widened to 16 bits; bytes delivered, 0 at the end or -1.
    int ReadWavChunk(ReadStream& wav, std::uint8_t* out, std::uint32_t size);
    int ReadWavBytes(ReadStream& wav, std::uint8_t* out, std::uint32_t size);
    int WriteWavHeader(WriteStream& wav, int channels, std::uint32_t rateHz, int formatTag, int bytesPerSample,
                       std::uint32_t samples);
    /// The bytes of a read delivered, after 8-bit samples are widened.
    std::uint32_t DeliveredBytes(std::uint32_t readBytes) const;
    bool WidensSamples() const;
    std::uint32_t FramesPer10Ms() const;
    int ReadCompressedHeader(ReadStream& in);
    /// Writes and counts the bytes: their length, or -1.
    int WriteCounted(WriteStream& out, const std::int8_t* data, std::uint32_t length);
    /// Other rates keep the codec as it was.
    void SetPcmCodec(std::uint32_t rateHz);

    void Log(ZtTraceLevel level, const char* format, ...) const __attribute__((format(printf, 3, 4)));
    int Fail(const char* format, ...) const __attribute__((format(printf, 2, 3)));

    WavFormat m_wav;
    std::uint32_t m_wavDataLength = 0;
    std::uint32_t m_readSizeBytes = 0; ///< Of 10 ms of the file's data, as it lies in the file.
    std::int32_t m_id;
    std::uint32_t m_stopPointMs = 0;
    std::uint32_t m_startPointMs = 0;
    std::uint32_t m_playoutPositionMs = 0;
    std::uint32_t m_bytesWritten = 0;
    AudioCodecInfo m_codec{};
    int m_codecId = 0;
    std::uint32_t m_bytesPerSample = 0;
    std::uint32_t m_wavDataRead = 0;
    bool m_reading = false;
    bool m_writing = false;
    std::array<std::uint8_t, kMaxChunkBytes> m_temp{};
    std::unique_ptr<ZTMWriter> m_ztmWriter;
    std::unique_ptr<ZTMReader> m_ztmReader;
};

} // namespace ztav
