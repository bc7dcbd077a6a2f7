/*
 * Records and plays whole sounds through FileRecorder and FilePlayer, and judges them by length,
 * pitch, loudness and notifications, since resampling and coding rule out an exact match in most
 * cases. Tones go in as 10 ms blocks or as ready-made files; PlayAll collects what comes out as
 * mono samples, and Notifications logs the callbacks. A recording has to be stopped and its file
 * closed before a player opens the path. Further tests cover positions, loops, scaling,
 * allocations and a disk that fills up.
 */
#include "media_engine/ztav/modules/audio_coding/audio_coding_module.h"
#include "media_engine/ztav/modules/utility/file_player.h"
#include "media_engine/ztav/system_wrappers/engine_file.h"
#include "tests/media_engine/ztav/allocation_count.h"
#include "tests/media_engine/ztav/modules/audio_coding/audio_signals.h"
#include "tests/media_engine/ztav/sound_files.h"
#include "tests/support/media_probes.h"
#include "tests/support/temporary_home.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace ztav {
namespace {

using test::Samples;

// Keeps the reported times in the order they arrive and counts the ends. The ids are ignored, so
// one object should serve one player or recorder.
class Notifications : public FileCallback
{
public:
    void PlayNotification(std::int32_t, std::uint32_t positionMs) override { plays.push_back(positionMs); }
    void RecordNotification(std::int32_t, std::uint32_t durationMs) override { records.push_back(durationMs); }
    void PlayFileEnded(std::int32_t) override { ++playEnded; }
    void RecordFileEnded(std::int32_t) override { ++recordEnded; }

    std::vector<std::uint32_t> plays;
    std::vector<std::uint32_t> records;
    int playEnded = 0;
    int recordEnded = 0;
};

/// All that the player delivers until it stops, at most `maxBlocks` calls.
Samples PlayAll(FilePlayer& player, int rateHz, int maxBlocks = 3000)
{
    // The limit on calls keeps a player that never stops from hanging the test: 3000 blocks are 30
    // s. Calls that fail add no samples but still count.
    Samples played;
    std::int16_t block[1920];
    for (int i = 0; i < maxBlocks && player.IsPlayingFile(); ++i) {
        int count = 0;
        if (player.Get10msAudioFromFile(block, count, rateHz) == 0)
            played.insert(played.end(), block, block + count);
    }
    return played;
}

using test::Codec;

/// Inserts a chunk of odd size in front of the first chunk of a WAV file.
void InsertOddChunk(const std::filesystem::path& wav)
{
    std::vector<std::uint8_t> bytes = test::FileBytes(wav);
    // The chunk claims 5 bytes and is followed by a pad byte, as RIFF aligns chunks to even
    // offsets. A reader that skips just the 5 would look for the next chunk one byte too early.
    const std::vector<std::uint8_t> chunk = {'L', 'I', 'S', 'T', 5, 0, 0, 0, 'I', 'N', 'F', 'O', '!', 0};
    bytes.insert(bytes.begin() + 12, chunk.begin(), chunk.end());
    // The file grew by 14 bytes, so the RIFF size is written anew, low byte first.
    const std::uint32_t riff = static_cast<std::uint32_t>(bytes.size() - 8);
    for (int i = 0; i < 4; ++i)
        bytes[4 + static_cast<size_t>(i)] = static_cast<std::uint8_t>(riff >> (8 * i));
    test::WriteFileBytes(wav, bytes);
}

struct WavCase
{
    int rateHz;
    int channels;
    // The encoder name handed on as the -c:a option.
    const char* codec;
};

TEST(FilePlayer, PlaysWavFilesOfEveryKindAsMono)
{
    const WavCase cases[] = {{11025, 1, "pcm_s16le"}, {22050, 2, "pcm_s16le"}, {44100, 2, "pcm_s16le"},
                             {48000, 1, "pcm_u8"},    {8000, 2, "pcm_u8"},     {16000, 1, "pcm_s16le"},
                             {32000, 2, "pcm_s16le"}};
    for (const WavCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.rateHz) + " " + std::to_string(c.channels) + " " + c.codec);
        const auto path = test::WriteSoundFile("tone" + std::to_string(c.rateHz) + c.codec + ".wav",
                                               test::Sine(440, c.rateHz, 1.0, c.channels, 16000), c.rateHz, c.channels,
                                               {"-c:a", c.codec, "-fflags", "+bitexact"});
        // Each file gets the extra chunk, so finding the format behind it is part of all these
        // cases.
        InsertOddChunk(path);

        auto player = FilePlayer::Create(7, FileFormat::Wav);
        Notifications notifications;
        player->RegisterModuleFileCallback(&notifications);
        ASSERT_EQ(player->StartPlayingFile(path.c_str(), false, 0, 1.0f, 0, 0, nullptr), 0);
        // Rates that are not 8, 16 or 32 kHz are brought to one of these: 11025 becomes 16000, and
        // 22050, 44100 and 48000 become 32000.
        EXPECT_EQ(player->Frequency(), c.rateHz == 11025                       ? 16000
                                       : c.rateHz > 32000 || c.rateHz == 22050 ? 32000
                                                                               : c.rateHz);
        // One second asked for at 16 kHz gives about 16000 samples, whatever the rate of the file.
        // The margin of 200 is 12.5 ms.
        const Samples played = PlayAll(*player, 16000);
        EXPECT_NEAR(played.size(), 16000, 200);
        EXPECT_NEAR(test::DominantFrequency(played, 16000), 440, 3);
        // The first and last 100 ms are left out, to keep the edges of the sound from lowering the
        // level. A sine of peak 16000 has an RMS of about 11314, and stereo files must keep it
        // when mixed to mono.
        EXPECT_NEAR(test::Rms(Samples(played.begin() + 1600, played.end() - 1600)), 16000 / std::sqrt(2.0), 500);
        EXPECT_EQ(notifications.playEnded, 1);
        EXPECT_FALSE(player->IsPlayingFile());
    }
}

struct RecordCase
{
    const char* name;
    FileFormat recordFormat;
    // Differs from the recording format for raw 32 kHz sound, which is recorded as Pcm16kHz with a
    // 32 kHz codec. Such a file has no header, so the player learns the rate from the format it is
    // given.
    FileFormat playFormat;
    AudioCodecInfo codec;
    int channels;
};

TEST(FileRecorder, RecordingsThroughAStreamPlayBackTheSame)
{
    const RecordCase cases[] = {
        {"wav mono", FileFormat::Wav, FileFormat::Wav, Codec("L16", 16000, 1), 1},
        {"wav stereo", FileFormat::Wav, FileFormat::Wav, Codec("L16", 32000, 2), 2},
        {"pcm 8k", FileFormat::Pcm8kHz, FileFormat::Pcm8kHz, Codec("L16", 8000, 1), 1},
        {"pcm 16k", FileFormat::Pcm16kHz, FileFormat::Pcm16kHz, Codec("L16", 16000, 1), 1},
        {"pcm 32k", FileFormat::Pcm16kHz, FileFormat::Pcm32kHz, Codec("L16", 32000, 1), 1},
        {"ztm opus", FileFormat::Ztm, FileFormat::Ztm, Codec("opus", 16000, 1), 1},
    };
    // Blocks go in at this rate whatever the codec's own rate is, so most cases also exercise the
    // resampling in the recorder.
    const int rate = 32000;
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = test_support::scratchDir() / (std::string(c.name) + ".rec");
        auto file = EngineFile::Create();
        ASSERT_EQ(file->OpenFile(path.c_str(), false), 0);
        auto recorder = FileRecorder::Create(3, c.recordFormat);
        Notifications recorded;
        recorder->RegisterModuleFileCallback(&recorded);
        ASSERT_EQ(recorder->StartRecordingAudioFile(*file, c.codec, 0), 0);
        const Samples tone = test::Sine(440, rate, 2.0, c.channels, 12000);
        for (int block = 0; block < 200; ++block)
            ASSERT_EQ(recorder->RecordAudioToFile(test::TenMsFrame(tone, rate, c.channels, block), 0), 0);
        // Stopping comes before the file is closed, because the recorder still needs the stream to
        // finish the recording.
        ASSERT_EQ(recorder->StopRecording(), 0);
        file.reset();
        ASSERT_FALSE(recorded.records.empty());
        // Recording reports its progress at multiples of 240 ms.
        for (std::uint32_t ms : recorded.records)
            EXPECT_EQ(ms % 240, 0u) << ms;

        auto player = FilePlayer::Create(4, c.playFormat);
        Notifications played;
        player->RegisterModuleFileCallback(&played);
        ASSERT_EQ(player->StartPlayingFile(path.c_str(), false, 0, 1.0f, 0, 0, &c.codec), 0);
        const Samples sound = PlayAll(*player, 16000);
        // Two seconds at 16 kHz, give or take 50 ms.
        EXPECT_NEAR(sound.size(), 32000, 800);
        // Leaves out 200 ms at both ends, where the codec and the resampler start up and run out.
        EXPECT_NEAR(test::DominantFrequency(Samples(sound.begin() + 3200, sound.end() - 3200), 16000), 440, 3);
        EXPECT_NEAR(test::Rms(Samples(sound.begin() + 3200, sound.end() - 3200)), 12000 / std::sqrt(2.0), 1200);
        EXPECT_EQ(played.playEnded, 1);
        // Two seconds hold eight steps of 240 ms, and one may be missing at the end. Those that
        // arrive must be in order and without gaps.
        ASSERT_GE(played.plays.size(), 7u);
        for (size_t i = 0; i < played.plays.size(); ++i)
            EXPECT_EQ(played.plays[i], 240 * (i + 1));
    }
}

TEST(FileRecorder, RecordingAndPlayingAllocateNothingOnceUnderWay)
{
    const RecordCase cases[] = {
        {"wav stereo", FileFormat::Wav, FileFormat::Wav, Codec("L16", 32000, 2), 2},
        {"pcm 16k", FileFormat::Pcm16kHz, FileFormat::Pcm16kHz, Codec("L16", 16000, 1), 1},
        {"ztm opus", FileFormat::Ztm, FileFormat::Ztm, Codec("opus", 16000, 1), 1},
    };
    const int rate = 32000;
    const int seconds = 4;
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = test_support::scratchDir() / (std::string(c.name) + ".steady");
        const Samples tone = test::Sine(440, rate, seconds, c.channels, 12000);
        {
            auto file = EngineFile::Create();
            ASSERT_EQ(file->OpenFile(path.c_str(), false), 0);
            auto recorder = FileRecorder::Create(3, c.recordFormat);
            ASSERT_EQ(recorder->StartRecordingAudioFile(*file, c.codec, 0), 0);
            // A failed ASSERT leaves only this lambda, and the test itself goes on.
            const auto record = [&](int from, int to) {
                for (int block = from; block < to; ++block)
                    ASSERT_EQ(recorder->RecordAudioToFile(test::TenMsFrame(tone, rate, c.channels, block), 0), 0);
            };
            // One second of warm-up, in which buffers may still grow.
            record(0, 100);
            int allocations = 0;
            {
                // Counts over 300 blocks. TenMsFrame is called inside the counted part, so it must
                // not allocate either.
                test::AllocationCount count;
                record(100, seconds * 100);
                allocations = count.allocations();
            }
            EXPECT_EQ(allocations, 0);
            ASSERT_EQ(recorder->StopRecording(), 0);
        }

        auto player = FilePlayer::Create(4, c.playFormat);
        ASSERT_EQ(player->StartPlayingFile(path.c_str(), false, 0, 1.0f, 0, 0, &c.codec), 0);
        std::int16_t block[1920];
        int count = 0;
        // The player gets the same second of warm-up before its calls are counted.
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(player->Get10msAudioFromFile(block, count, 16000), 0);
        int allocations = 0;
        {
            test::AllocationCount counted;
            // 200 more calls bring playback to 3 s of the 4 s recorded, so the end of the file
            // stays out of the count.
            for (int i = 0; i < (seconds - 2) * 100; ++i)
                ASSERT_EQ(player->Get10msAudioFromFile(block, count, 16000), 0);
            allocations = counted.allocations();
        }
        EXPECT_EQ(allocations, 0);
    }
}

TEST(FilePlayer, StartsAndStopsAtPositionsAndLoops)
{
    const Samples tone = test::Sine(440, 16000, 2.0, 1, 10000);
    const auto pcmPath = test_support::scratchDir() / "tone16k.pcm";
    // The samples are written as they lie in memory, with no header.
    test::WriteFileBytes(pcmPath,
                         std::vector<std::uint8_t>(reinterpret_cast<const std::uint8_t*>(tone.data()),
                                                   reinterpret_cast<const std::uint8_t*>(tone.data() + tone.size())));
    const auto wavPath = test::WriteSoundFile("tone16k.wav", tone, 16000, 1, {"-fflags", "+bitexact"});
    const AudioCodecInfo pcm = Codec("L16", 16000, 1);
    struct Case
    {
        const char* name;
        FileFormat format;
        std::filesystem::path path;
    };
    const Case cases[] = {{"pcm", FileFormat::Pcm16kHz, pcmPath}, {"wav", FileFormat::Wav, wavPath}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* path = c.path.c_str();
        auto player = FilePlayer::Create(1, c.format);
        Notifications notifications;
        player->RegisterModuleFileCallback(&notifications);
        // Starts at 500 ms, asks for a notification at 700 ms and, with a stop of 0, plays to the
        // end.
        ASSERT_EQ(player->StartPlayingFile(path, false, 500, 1.0f, 700, 0, &pcm), 0);
        std::uint32_t position = 0;
        ASSERT_EQ(player->GetPlayoutPosition(position), 0);
        EXPECT_EQ(position, 500u);
        // From 500 to 2000 ms is 1.5 s, or 24000 samples, within one block of 10 ms.
        EXPECT_NEAR(PlayAll(*player, 16000).size(), 24000, 160);
        ASSERT_GE(notifications.plays.size(), 2u);
        EXPECT_EQ(notifications.plays[0], 700u);
        // After the requested time the regular steps go on: 720 is three times 240.
        EXPECT_EQ(notifications.plays[1], 720u);
        EXPECT_EQ(notifications.playEnded, 1);

        // Between 200 and 400 ms, over and over.
        ASSERT_EQ(player->StartPlayingFile(path, true, 200, 1.0f, 0, 400, &pcm), 0);
        // 100 blocks of 80 samples play the 200 ms range about five times. The exact total below
        // means that no block comes up short where the loop starts over.
        const Samples looped = PlayAll(*player, 8000, 100);
        EXPECT_TRUE(player->IsPlayingFile());
        EXPECT_EQ(looped.size(), 8000u);
        EXPECT_NEAR(test::DominantFrequency(looped, 8000), 440, 3);
        ASSERT_EQ(player->GetPlayoutPosition(position), 0);
        EXPECT_GE(position, 200u);
        EXPECT_LT(position, 400u);
        EXPECT_EQ(player->StopPlayingFile(), 0);

        // A whole file, over and over.
        ASSERT_EQ(player->StartPlayingFile(path, true, 0, 1.0f, 0, 0, &pcm), 0);
        // 500 blocks are 5 s out of a file of 2 s, again without a short block.
        EXPECT_EQ(PlayAll(*player, 16000, 500).size(), 80000u);
        EXPECT_TRUE(player->IsPlayingFile());
        EXPECT_EQ(player->StopPlayingFile(), 0);

        // Refused are a range of only 10 ms, a stop before the start, and a notification at the
        // stop position when the start is 100. With a start of 0, a notification at 1000 is
        // accepted although the stop is at 500.
        EXPECT_EQ(player->StartPlayingFile(path, false, 100, 1.0f, 0, 110, &pcm), -1);
        EXPECT_EQ(player->StartPlayingFile(path, false, 200, 1.0f, 0, 100, &pcm), -1);
        EXPECT_EQ(player->StartPlayingFile(path, false, 100, 1.0f, 500, 500, &pcm), -1);
        EXPECT_EQ(player->StartPlayingFile(path, false, 0, 1.0f, 1000, 500, &pcm), 0);
    }
}

TEST(FilePlayer, ScalesWithSaturation)
{
    const auto path = test_support::scratchDir() / "loud.pcm";
    const Samples tone = test::Sine(300, 16000, 0.5, 1, 30000);
    test::WriteFileBytes(path,
                         std::vector<std::uint8_t>(reinterpret_cast<const std::uint8_t*>(tone.data()),
                                                   reinterpret_cast<const std::uint8_t*>(tone.data() + tone.size())));
    const AudioCodecInfo pcm = Codec("L16", 16000, 1);
    auto player = FilePlayer::Create(1, FileFormat::Pcm16kHz);
    // Both values are refused, while the factor of exactly 2 is accepted below.
    EXPECT_EQ(player->SetAudioScaling(2.01f), -1);
    EXPECT_EQ(player->SetAudioScaling(-0.1f), -1);
    ASSERT_EQ(player->StartPlayingFile(path.c_str(), false, 0, 2.0f, 0, 0, &pcm), 0);
    const Samples played = PlayAll(*player, 16000);
    ASSERT_EQ(played.size(), tone.size());
    // The product is computed as int and then clamped, as the player must do: a peak of 30000
    // doubles to 60000 and has to come out as 32767, not wrapped to a negative sample.
    for (size_t i = 0; i < played.size(); ++i)
        ASSERT_EQ(played[i], std::clamp(tone[i] * 2, -32768, 32767)) << i;

    ASSERT_EQ(player->StartPlayingFile(path.c_str(), false, 0, 1.0f, 0, 0, &pcm), 0);
    // At the file's own rate and a factor of 1 the samples must come through bit for bit.
    EXPECT_EQ(PlayAll(*player, 16000), tone);
    // Format numbers that the factories do not support give a null pointer.
    EXPECT_EQ(FilePlayer::Create(1, static_cast<FileFormat>(3)), nullptr);
    EXPECT_EQ(FileRecorder::Create(1, static_cast<FileFormat>(10)), nullptr);
}

TEST(FilePlayer, ReadsIlbcHeadersFramesAndPositions)
{
    const auto path = test_support::scratchDir() / "speech.ilbc";
    // This header announces 20 ms frames, which take 38 bytes each, so the 50 frames below last
    // one second.
    std::vector<std::uint8_t> bytes = {'#', '!', 'i', 'L', 'B', 'C', '2', '0', '\n'};
    std::mt19937 random(3);
    for (int i = 0; i < 38 * 50; ++i)
        bytes.push_back(static_cast<std::uint8_t>(random()));
    test::WriteFileBytes(path, bytes);
    auto player = FilePlayer::Create(1, FileFormat::CompressedIlbc);
    ASSERT_EQ(player->StartPlayingFile(path.c_str(), false, 100, 1.0f, 0, 0, nullptr), 0);
    std::uint32_t position = 0;
    player->GetPlayoutPosition(position);
    // 100 ms is five frames of 20 ms, yet the position is one frame further on right after the
    // start.
    EXPECT_EQ(position, 120u);
    AudioCodecInfo codec;
    player->AudioCodec(codec);
    // No codec was passed in, so the size comes from the file's header: 160 samples are 20 ms at 8
    // kHz.
    EXPECT_EQ(codec.pacsize, 160);
    // Random frames decode to something or to nothing, and the file ends.
    PlayAll(*player, 16000);
    EXPECT_FALSE(player->IsPlayingFile());
}

TEST(FileRecorder, AFullDiskFailsTheRecordingAndKeepsWhatWasWritten)
{
    class FillingStream : public WriteStream
    {
    public:
        explicit FillingStream(const std::filesystem::path& path) { file->OpenFile(path.c_str(), false); }
        bool Write(const void* buffer, size_t length) override
        {
            // A write that would pass the limit is refused whole, so no part of a block reaches
            // the file.
            if (position + length > kRoom)
                return false;
            position += length;
            return file->Write(buffer, length);
        }
        int Rewind() override
        {
            // Bytes written after a rewind replace earlier ones. If the count went on from the
            // end, writing the header again on a full disk would be refused.
            position = 0;
            return file->Rewind();
        }
        // The WAV header and 50 blocks of 10 ms, each 320 bytes.
        const size_t kRoom = 44 + 16000; // half a second of 16 kHz
        std::unique_ptr<EngineFile> file = EngineFile::Create();
        size_t position = 0;
    };

    const auto path = test_support::scratchDir() / "full.wav";
    FillingStream disk(path);
    auto recorder = FileRecorder::Create(3, FileFormat::Wav);
    Notifications notifications;
    recorder->RegisterModuleFileCallback(&notifications);
    ASSERT_EQ(recorder->StartRecordingAudioFile(disk, Codec("L16", 16000, 1), 0), 0);
    const Samples tone = test::Sine(440, 16000, 1.0, 1, 10000);
    // Stays at -1 until a block fails, which also ends the loop.
    int failedAt = -1;
    for (int block = 0; block < 100 && failedAt < 0; ++block)
        if (recorder->RecordAudioToFile(test::TenMsFrame(tone, 16000, 1, block), 0) != 0)
            failedAt = block;
    // Blocks 0 to 49 fill the 16000 bytes exactly, so the block with index 50 is the first to be
    // refused.
    EXPECT_EQ(failedAt, 50);
    // The recorder ends by itself at the failure: the callback comes once, and the test never
    // calls StopRecording.
    EXPECT_EQ(notifications.recordEnded, 1);
    EXPECT_FALSE(recorder->IsRecording());
    // Closes the file before its length is measured. About 500 ms means that the header matches
    // the sound that fitted.
    disk.file.reset();
    EXPECT_NEAR(test_support::soundLengthMs(path), 500, 20);
}

} // namespace
} // namespace ztav
