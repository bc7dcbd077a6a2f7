/*
 * Turns a 16-bit PCM recording into an MP3 file in one blocking pass. The chunks are walked first
 * to find the format and the samples, then the encoder is set up from that format, and only then
 * is the output opened and fed block by block. Each stage that fails ends the conversion with its
 * own result code. The encoder and the files are local to the call, so calls share no state of
 * their own.
 */
#include "player/widgets/oral/wav_to_mp3.h"

#include "base/log_stream.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <lame/lame.h>

#include <memory>
#include <optional>

namespace ztcp {

namespace {

// A shorter recording holds too little speech to be scored.
constexpr qint64 kMinimumWavSize = 15375;
constexpr int kReadSize = 4096;
// LAME's worst case is 1.25 bytes a sample plus 7200. A mono block of 4096 bytes holds 2048
// samples and needs at most 9760 bytes.
constexpr int kOutputSize = 12320;
constexpr int kBitRate = 128;
constexpr int kQuality = 2;
constexpr quint16 kPcm = 1;
constexpr quint16 kExtensible = 0xFFFE;
constexpr int kSampleBytes = 2;

struct WavLayout
{
    int channels = 0;
    int sampleRate = 0;
    qint64 dataOffset = 0;
    qint64 dataSize = 0;
};

// Walks the RIFF chunks for the format and the samples. A recorder that has not closed its file yet may leave the
// data size at 0 or too large; the rest of the file is taken then.
std::optional<WavLayout> readLayout(QFile& file)
{
    const QByteArray riff = file.read(12);
    if (riff.size() != 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return std::nullopt;

    WavLayout layout;
    bool haveFormat = false;
    while (!file.atEnd()) {
        const QByteArray header = file.read(8);
        if (header.size() != 8)
            return std::nullopt;
        const QByteArray id = header.left(4);
        const quint32 size = qFromLittleEndian<quint32>(header.constData() + 4);
        if (id == "fmt ") {
            // Reading the whole chunk also moves past any extension after the 16 bytes that are
            // needed.
            const QByteArray format = file.read(size);
            if (format.size() < 16)
                return std::nullopt;
            const auto tag = qFromLittleEndian<quint16>(format.constData());
            const auto bits = qFromLittleEndian<quint16>(format.constData() + 14);
            if ((tag != kPcm && tag != kExtensible) || bits != 8 * kSampleBytes)
                return std::nullopt;
            layout.channels = qFromLittleEndian<quint16>(format.constData() + 2);
            layout.sampleRate = int(qFromLittleEndian<quint32>(format.constData() + 4));
            haveFormat = layout.channels > 0 && layout.sampleRate > 0;
        } else if (id == "data") {
            // Samples cannot be read without their format, so a file with "data" ahead of "fmt "
            // is refused.
            if (!haveFormat)
                return std::nullopt;
            layout.dataOffset = file.pos();
            const qint64 rest = file.size() - layout.dataOffset;
            // With samples from offset 44 in a file of 100044 bytes, a size of 0 and one of 200000
            // both become 100000.
            layout.dataSize = size == 0 || size > rest ? rest : size;
            return layout;
        } else if (!file.seek(file.pos() + size)) {
            return std::nullopt;
        }
        // A chunk of odd length is followed by a pad byte.
        if ((size & 1) && !file.seek(file.pos() + 1))
            return std::nullopt;
    }
    return std::nullopt;
}

struct LameDeleter
{
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

// Expects `wav` to stand at the first sample and the encoder's parameters to be initialised.
int encode(QFile& wav, const WavLayout& layout, lame_global_flags* lame, QFile& mp3)
{
    const int frameBytes = layout.channels * kSampleBytes;
    std::unique_ptr<unsigned char[]> output(new unsigned char[kOutputSize]);
    // An incomplete last frame is dropped: 4099 bytes of stereo, at 4 bytes a frame, leave 4096.
    qint64 left = layout.dataSize - layout.dataSize % frameBytes;
    bool wrote = false;

    // Zero bytes are no error, since the encoder holds samples back until it can fill an MP3
    // frame. `wrote` remembers whether anything came out at all.
    auto put = [&](int bytes) {
        if (bytes > 0 && mp3.write(reinterpret_cast<const char*>(output.get()), bytes) != bytes)
            return false;
        wrote = wrote || bytes > 0;
        return true;
    };

    QByteArray block;
    while (left > 0) {
        // Whole frames are asked for, so that no frame is split between two blocks.
        block = wav.read(qMin<qint64>(left, kReadSize - kReadSize % frameBytes));
        if (block.isEmpty() || block.size() % frameBytes != 0)
            return mp3_conversion::kFileError;
        left -= block.size();
        auto* samples = reinterpret_cast<short*>(block.data());
        const int frames = block.size() / frameBytes;
        // Both calls take the number of samples per channel, which is the number of frames. Mono
        // has no right channel to pass.
        const int bytes = layout.channels == 1
                              ? lame_encode_buffer(lame, samples, nullptr, frames, output.get(), kOutputSize)
                              : lame_encode_buffer_interleaved(lame, samples, frames, output.get(), kOutputSize);
        if (bytes < 0) {
            ztcb::logStream(ztcb::LogLevel::Warning).debug()
                << "dozerovez: lame_encode_buffer failed" << layout.channels;
            return mp3_conversion::kEncodeFailed;
        }
        if (!put(bytes))
            return mp3_conversion::kFileError;
    }
    // The encoder still holds the last samples; without the flush the end of the recording would
    // be missing.
    const int flushed = lame_encode_flush(lame, output.get(), kOutputSize);
    if (flushed < 0)
        return mp3_conversion::kEncodeFailed;
    if (!put(flushed))
        return mp3_conversion::kFileError;
    // A recording without samples holds nothing to score, whatever the encoder pads it with.
    return wrote && layout.dataSize >= frameBytes ? mp3_conversion::kDone : mp3_conversion::kEncodeFailed;
}

} // namespace

int wavToMp3(const QString& wavPath, const QString& mp3Path)
{
    // A missing file has size 0 and so is reported as too short, not as a file error.
    if (QFileInfo(wavPath).size() < kMinimumWavSize) {
        ztcb::logStream(ztcb::LogLevel::Debug).debug() << "dozerovez: convert error";
        return mp3_conversion::kTooShort;
    }
    QFile wav(wavPath);
    if (!wav.open(QIODevice::ReadOnly) || wav.size() < kReadSize)
        return mp3_conversion::kFileError;
    const std::optional<WavLayout> layout = readLayout(wav);
    if (!layout || !wav.seek(layout->dataOffset))
        return mp3_conversion::kFileError;

    // The deleter closes the encoder on each of the returns below.
    const std::unique_ptr<lame_global_flags, LameDeleter> lame(lame_init());
    if (!lame) {
        ztcb::logStream(ztcb::LogLevel::Warning).debug() << "dozerovez: lame_init failed";
        return mp3_conversion::kTooShort;
    }
    // The settings must be made before lame_init_params(), which puts them into effect. Equal
    // input and output rates avoid resampling.
    lame_set_num_channels(lame.get(), layout->channels);
    lame_set_in_samplerate(lame.get(), layout->sampleRate);
    lame_set_out_samplerate(lame.get(), layout->sampleRate);
    lame_set_brate(lame.get(), kBitRate);
    lame_set_quality(lame.get(), kQuality);
    if (lame_init_params(lame.get()) < 0) {
        ztcb::logStream(ztcb::LogLevel::Warning).debug() << "dozerovez: lame_init_params failed";
        return mp3_conversion::kBadParameters;
    }

    QFile mp3(mp3Path);
    // Opened only once the recording and the encoder are ready, so an earlier failure leaves an
    // existing MP3 untouched.
    if (!mp3.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return mp3_conversion::kFileError;
    const int result = encode(wav, *layout, lame.get(), mp3);
    // Writes are buffered, so a full disk may show only here. Such a failure takes precedence over
    // the encoder's result.
    if (!mp3.flush())
        return mp3_conversion::kFileError;
    return result;
}

} // namespace ztcp
