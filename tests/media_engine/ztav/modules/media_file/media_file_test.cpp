/*
 * Feeds hand-built sound files to the media file module and the file player, and checks what they
 * refuse, what length they report and what a recording leaves in its header. The helpers build
 * files as byte vectors; a test writes one to the scratch directory, damaged where the test calls
 * for it, and passes on its path. Random content comes from fixed seeds, so an input that fails
 * once is the same in the next run.
 */
#include "media_engine/ztav/modules/audio_coding/audio_coding_module.h"
#include "media_engine/ztav/modules/media_file/media_file.h"
#include "media_engine/ztav/modules/utility/file_player.h"
#include "media_engine/ztav/system_wrappers/engine_file.h"
#include "tests/media_engine/ztav/modules/audio_coding/audio_signals.h"
#include "tests/media_engine/ztav/sound_files.h"
#include "tests/support/temporary_home.h"

#include <gtest/gtest.h>

#include <random>

namespace ztav {
namespace {

using Bytes = std::vector<std::uint8_t>;

using test::Codec;

// Writes the value little-endian over four bytes that must already exist, as the vector is not
// grown here.
void Put32(Bytes& bytes, size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + static_cast<size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

/// A canonical WAV file of 16 kHz mono 16-bit silence.
Bytes Wav(int samples = 1600)
{
    // The list stops after the data tag, at 40 bytes. The resize adds the data size field and the
    // samples, and the zeros at 4, 24 and 28 are filled in below.
    Bytes bytes = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16,  0,   0,   0,
                   1,   0,   1,   0,   0, 0, 0, 0, 0,   0,   0,   0,   2,   0,   16,  0,   'd', 'a', 't', 'a'};
    bytes.resize(44 + 2 * static_cast<size_t>(samples), 0);
    // The RIFF size leaves out the first eight bytes: 1600 samples take 3200 bytes, which makes a
    // file of 3244 bytes and a size of 3236.
    Put32(bytes, 4, static_cast<std::uint32_t>(bytes.size() - 8));
    Put32(bytes, 24, 16000);
    Put32(bytes, 28, 32000);
    Put32(bytes, 40, 2 * static_cast<std::uint32_t>(samples));
    return bytes;
}

Bytes Random(size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(random());
    return bytes;
}

/// The beginning of a recording of each format.
Bytes Recorded(FileFormat format, const AudioCodecInfo& codec)
{
    const auto path = test_support::scratchDir() / "recorded.bin";
    {
        // The inner scope destroys the recorder and the file before the bytes are read back from
        // the path.
        auto file = EngineFile::Create();
        EXPECT_EQ(file->OpenFile(path.c_str(), false), 0);
        auto recorder = FileRecorder::Create(1, format);
        EXPECT_EQ(recorder->StartRecordingAudioFile(*file, codec, 0), 0);
        const test::Samples tone = test::Sine(440, 16000, 1.0, 1);
        for (int block = 0; block < 100; ++block)
            recorder->RecordAudioToFile(test::TenMsFrame(tone, 16000, 1, block), 0);
        EXPECT_EQ(recorder->StopRecording(), 0);
    }
    return test::FileBytes(path);
}

struct Format
{
    const char* name;
    FileFormat format;
    AudioCodecInfo codec;
    Bytes good;
};

TEST(MediaFile, BrokenFilesAreRefusedOrEndWithoutAStall)
{
    const AudioCodecInfo l16 = Codec("L16", 16000, 1);
    // The nine-byte header announces 30 ms frames. Those take 50 bytes each in iLBC, so the 1000
    // random bytes make 20 frames.
    Bytes ilbc = {'#', '!', 'i', 'L', 'B', 'C', '3', '0', '\n'};
    const Bytes frames = Random(50 * 20, 1);
    ilbc.insert(ilbc.end(), frames.begin(), frames.end());
    Bytes preEncoded = {5};
    for (int i = 0; i < 20; ++i) {
        const Bytes frame = Random(320, static_cast<unsigned>(i));
        // The length of the block, 0x0140 or 320, low byte first.
        preEncoded.insert(preEncoded.end(), {0x40, 0x01});
        preEncoded.insert(preEncoded.end(), frame.begin(), frame.end());
    }
    const Format formats[] = {
        {"wav", FileFormat::Wav, l16, Wav()},
        {"pcm", FileFormat::Pcm16kHz, l16, Random(3210, 2)},
        {"pre-encoded", FileFormat::PreEncoded, l16, preEncoded},
        {"ilbc", FileFormat::CompressedIlbc, l16, ilbc},
        {"ztm", FileFormat::Ztm, l16, Recorded(FileFormat::Ztm, Codec("opus", 16000, 1))},
    };
    for (const Format& f : formats) {
        // Five inputs that are not derived from the good file come first, then its cut copies,
        // then its corrupted ones.
        std::vector<Bytes> inputs = {{}, Random(1, 3), Random(11, 4), Random(44, 5), Random(5000, 6)};
        for (size_t cut : {size_t{1}, size_t{7}, size_t{12}, size_t{20}, size_t{43}, size_t{60}, f.good.size() / 2,
                           f.good.size() - 1})
            if (cut < f.good.size())
                inputs.emplace_back(f.good.begin(), f.good.begin() + static_cast<long>(cut));
        // Damages one byte per copy, at offsets 0, 3, 6 and so on. XOR with a nonzero mask changes
        // whatever byte it meets, so no copy equals the good file.
        for (size_t offset = 0; offset < std::min<size_t>(f.good.size(), 64); offset += 3) {
            Bytes corrupt = f.good;
            corrupt[offset] ^= 0xA5;
            inputs.push_back(corrupt);
        }
        for (size_t i = 0; i < inputs.size(); ++i) {
            // The index leads back to the damage: when all eight cuts were made, input 13 is
            // corrupted at offset 0 and input 20 at offset 21.
            SCOPED_TRACE(std::string(f.name) + " input " + std::to_string(i));
            const auto path = test_support::scratchDir() / "broken.bin";
            test::WriteFileBytes(path, inputs[i]);
            auto player = FilePlayer::Create(1, f.format);
            // Refusal at the start is a valid outcome. A file that is accepted has to play to an
            // end instead.
            if (player->StartPlayingFile(path.c_str(), false, 0, 1.0f, 0, 0, &f.codec) != 0)
                continue;
            std::int16_t block[1920];
            // 2000 calls stand for 20 s, while the recording above lasts one second, so a player
            // still running after them has stalled.
            for (int call = 0; call < 2000 && player->IsPlayingFile(); ++call) {
                int count = 0;
                // The result is not checked, since damaged data may fail a call. The bound is 10
                // ms at 16 kHz, 160 samples.
                player->Get10msAudioFromFile(block, count, 16000);
                ASSERT_LE(count, 160);
            }
            EXPECT_FALSE(player->IsPlayingFile());
        }
    }
}

TEST(MediaFile, WavHeadersThatWouldOverrunTheReadBufferAreRefused)
{
    struct Case
    {
        const char* name;
        // Offset 0 means that the good header stays as it is.
        size_t offset;
        std::uint32_t value;
        bool accepted;
    };
    // Offset 20 holds the format tag and the channel count, 16 bits each, so one value sets both:
    // 0x00020007 is tag 7 with two channels.
    const Case cases[] = {
        {"good", 0, 0, true},
        {"mu-law at 192 kHz stereo", 20, 0x00020007, false},
        {"bytes per second 0", 28, 0, false},
        {"bytes per second 999", 28, 999, false},
        {"float", 20, 0x00010003, false},
        {"three channels", 20, 0x00030001, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes wav = Wav();
        if (c.offset)
            Put32(wav, c.offset, c.value);
        // The rate is a separate field, so the mu-law case needs a second write.
        if (c.offset == 20 && (c.value & 0xFFFF) == 7)
            Put32(wav, 24, 192000);
        const auto path = test_support::scratchDir() / "header.wav";
        test::WriteFileBytes(path, wav);
        auto module = MediaFile::Create(1);
        EXPECT_EQ(module->StartPlayingAudioFile(path.c_str(), 0, false, FileFormat::Wav) == 0, c.accepted);
        std::uint32_t duration = 0;
        // The duration query must refuse the same headers as playing does.
        EXPECT_EQ(module->FileDurationMs(path.c_str(), duration, FileFormat::Wav) == 0, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(duration, 100u);
        }
    }
}

TEST(MediaFile, DurationsOfRawAndIlbcFiles)
{
    auto module = MediaFile::Create(1);
    const auto pcm = test_support::scratchDir() / "a.pcm";
    // One second: 16000 samples of two bytes.
    test::WriteFileBytes(pcm, Bytes(32000));
    std::uint32_t duration = 0;
    ASSERT_EQ(module->FileDurationMs(pcm.c_str(), duration, FileFormat::Pcm16kHz), 0);
    EXPECT_EQ(duration, 1000u);
    const auto ilbc = test_support::scratchDir() / "a.ilbc";
    Bytes bytes = {'#', '!', 'i', 'L', 'B', 'C', '3', '0', '\n'};
    // The expected length counts the whole file, header included: 4009 / 50 * 30 ms is 2405 when
    // cut to whole milliseconds, where the 4000 bytes after the header alone would give 2400.
    bytes.resize(4009);
    test::WriteFileBytes(ilbc, bytes);
    ASSERT_EQ(module->FileDurationMs(ilbc.c_str(), duration, FileFormat::CompressedIlbc), 0);
    EXPECT_EQ(duration, 2405u);
    EXPECT_EQ(module->FileDurationMs(pcm.c_str(), duration, FileFormat::PreEncoded), -1);
    EXPECT_EQ(module->FileDurationMs(pcm.c_str(), duration, FileFormat::Pcm16kHz, 44100), -1);
}

TEST(MediaFile, RecordingRules)
{
    auto module = MediaFile::Create(1);
    const auto path = test_support::scratchDir() / "rules.bin";
    EXPECT_EQ(module->StartRecordingAudioFile(path.c_str(), FileFormat::Pcm32kHz, Codec("L16", 32000, 1)), -1);
    EXPECT_EQ(module->StartRecordingAudioFile(path.c_str(), FileFormat::Pcm16kHz, Codec("L16", 16000, 2)), -1);
    EXPECT_EQ(module->StartRecordingAudioFile("", FileFormat::Wav, Codec("L16", 16000, 1)), -1);
    // The three refused starts must leave the module free to record.
    ASSERT_EQ(module->StartRecordingAudioFile(path.c_str(), FileFormat::Mp3, Codec("mp3", 44100, 2)), 0);
    EXPECT_TRUE(module->IsStereo());
    EXPECT_EQ(module->StopRecording(), 0);
    // Nothing is being recorded any more, so a second stop fails.
    EXPECT_EQ(module->StopRecording(), -1);
    ASSERT_EQ(module->StartRecordingAudioFile(path.c_str(), FileFormat::Wav, Codec("PCMU", 8000, 2)), 0);
    EXPECT_EQ(module->StopRecording(), 0);

    // 1000 bytes of 16 kHz L16: the header counts 960 of them.
    ASSERT_EQ(module->StartRecordingAudioFile(path.c_str(), FileFormat::Wav, Codec("L16", 16000, 1)), 0);
    // 10 ms of this format is 320 bytes, so 1000 bytes are three blocks and 40 bytes over.
    const Bytes data(1000);
    ASSERT_EQ(module->IncomingAudioData(reinterpret_cast<const std::int8_t*>(data.data()), 1000), 0);
    ASSERT_EQ(module->StopRecording(), 0);
    const Bytes wav = test::FileBytes(path);
    // The two low bytes of the data size are enough for a value below 65536.
    EXPECT_EQ(wav[40] | wav[41] << 8, 960);
}

} // namespace
} // namespace ztav
