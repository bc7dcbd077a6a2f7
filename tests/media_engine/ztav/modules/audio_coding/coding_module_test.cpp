/*
 * Runs the send side of the coding module from 10 ms frames to finished packets, covering byte
 * order, codec registration, resampling, silence, redundancy and use from two threads. A test
 * registers a send codec, then Feed cuts a signal into blocks and calls Add10MsData and Process
 * for each, while the fixture's recorder collects the packets that Process hands to the callback.
 * A codec must be registered before the first block goes in. Timestamps continue over repeated
 * Feed calls through the firstBlock argument.
 */
#include "media_engine/ztav/modules/audio_coding/audio_coding_module.h"
#include "media_engine/ztav/modules/audio_coding/audio_decoder.h"
#include "tests/media_engine/ztav/modules/audio_coding/audio_signals.h"
#include "tests/support/files.h"
#include "tests/support/media_files.h"
#include "tests/support/temporary_home.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

namespace ztav {
namespace {

using test::PacketRecorder;
using test::Samples;

// EXPECT_EQ does not leave the function, so a failed lookup is reported with the codec's name and
// the test goes on with the record as the lookup left it.
AudioCodecInfo CodecNamed(const char* name, int plfreq, int channels)
{
    AudioCodecInfo info;
    EXPECT_EQ(Acm::CodecByName(name, info, plfreq, channels), 0) << name;
    return info;
}

class CodingModule : public testing::Test
{
protected:
    // Both members are constructed before this body runs, although they are declared further down,
    // so the recorder can already be handed over.
    CodingModule() { module->SetPacketCallback(&recorder); }

    /// Feeds `source` block by block, calling Process after each; answers what Process answered.
    std::vector<int> Feed(const Samples& source, int rateHz, int channels, int firstBlock = 0)
    {
        std::vector<int> results;
        // Counts whole blocks, so a shorter rest at the end is not sent. At 48000 Hz in stereo a
        // block is 480 * 2 = 960 samples.
        const int blocks = static_cast<int>(source.size()) / (rateHz / 100 * channels);
        for (int i = 0; i < blocks; ++i) {
            AudioFrame frame = test::TenMsFrame(source, rateHz, channels, i);
            // Moves the block to its place on a longer timeline. At 16000 Hz a firstBlock of 2
            // adds 320, so a second Feed does not repeat timestamps that the codec has already
            // seen.
            frame.timestamp += static_cast<uint32_t>(firstBlock * rateHz / 100);
            EXPECT_EQ(module->Add10MsData(frame), 0);
            results.push_back(module->Process());
        }
        return results;
    }

    std::unique_ptr<Acm> module = Acm::Create(7);
    PacketRecorder recorder;
};

TEST_F(CodingModule, RefusesBlocksThatAreNotTenMilliseconds)
{
    AudioFrame frame;
    frame.sampleRateHz = 44100;
    frame.samplesPerChannel = 441;
    frame.channels = 1;
    EXPECT_EQ(module->Add10MsData(frame), -1) << "no send codec yet";
    ASSERT_EQ(module->RegisterSendCodec(CodecNamed("L16", 16000, 1)), 0);
    // The block's rate need not be the codec's: 441 samples at 44100 Hz are 10 ms and are taken
    // for a 16000 Hz codec.
    EXPECT_EQ(module->Add10MsData(frame), 0);
    frame.samplesPerChannel = 440;
    EXPECT_EQ(module->Add10MsData(frame), -1);
    // The length is right for 10 ms here, so it is the rate itself that is refused.
    frame.sampleRateHz = 96000;
    frame.samplesPerChannel = 960;
    EXPECT_EQ(module->Add10MsData(frame), -1);
    frame.sampleRateHz = 16000;
    frame.samplesPerChannel = 160;
    frame.channels = 3;
    EXPECT_EQ(module->Add10MsData(frame), -1);
}

TEST_F(CodingModule, WritesL16BigEndianAndPcmlLittleEndian)
{
    const Samples block = {0x1234, -2, 7, 0};
    Samples source(160, 0);
    std::copy(block.begin(), block.end(), source.begin());

    ASSERT_EQ(module->RegisterSendCodec(CodecNamed("L16", 16000, 1)), 0);
    // PCM has no FEC of its own to switch, on or off.
    EXPECT_EQ(module->SetCodecFEC(true), -1);
    EXPECT_EQ(module->SetCodecFEC(false), -1);
    EXPECT_FALSE(module->CodecFecEnabled());
    // One 10 ms block fills a packet: 160 samples of two bytes give 320 bytes.
    EXPECT_EQ(Feed(source, 16000, 1), (std::vector<int>{320}));
    ASSERT_EQ(recorder.packets.size(), 1u);
    EXPECT_EQ(recorder.packets[0].payloadType, 108);
    EXPECT_EQ(recorder.packets[0].frameType, AcmFrameType::Speech);
    EXPECT_EQ(std::vector<uint8_t>(recorder.packets[0].payload.begin(), recorder.packets[0].payload.begin() + 6),
              (std::vector<uint8_t>{0x12, 0x34, 0xFF, 0xFE, 0x00, 0x07}));

    AudioCodecInfo pcml = CodecNamed("PCML", 16000, 1);
    // Two blocks now make one packet. The first Process therefore answers 0 and the second 640,
    // which is 320 samples of two bytes.
    pcml.pacsize = 320;
    ASSERT_EQ(module->RegisterSendCodec(pcml), 0);
    EXPECT_EQ(Feed(Samples(source.begin(), source.end()), 16000, 1, 1), (std::vector<int>{0}));
    EXPECT_EQ(Feed(source, 16000, 1, 2), (std::vector<int>{640}));
    ASSERT_EQ(recorder.packets.size(), 2u);
    EXPECT_EQ(recorder.packets[1].payloadType, 74);
    // The second 10 ms of the packet start with the block.
    EXPECT_EQ(
        std::vector<uint8_t>(recorder.packets[1].payload.begin() + 320, recorder.packets[1].payload.begin() + 326),
        (std::vector<uint8_t>{0x34, 0x12, 0xFE, 0xFF, 0x07, 0x00}));
    AudioCodecInfo current;
    ASSERT_EQ(module->SendCodec(current), 0);
    // The module reports the record as registered, with the changed packet size and not the
    // table's default.
    EXPECT_EQ(current, pcml);
}

TEST_F(CodingModule, RegistersPayloadTypesAndRefusesWhatItCannotSend)
{
    AudioCodecInfo cn = CodecNamed("CN", 16000, 1);
    cn.pltype = 105;
    // Registering comfort noise succeeds without making it the send codec, so the query that
    // follows still fails.
    EXPECT_EQ(module->RegisterSendCodec(cn), 0);
    AudioCodecInfo current;
    EXPECT_EQ(module->SendCodec(current), -1) << "comfort noise is no send codec";
    EXPECT_EQ(module->RegisterSendCodec(CodecNamed("telephone-event", 8000, 1)), -1);
    EXPECT_EQ(module->RegisterSendCodec(CodecNamed("PCMU", 8000, 1)), -1) << "no encoder for PCMU";
    AudioCodecInfo ilbc = CodecNamed("ILBC", 8000, 1);
    EXPECT_EQ(module->RegisterSendCodec(ilbc), -1) << "no encoder for iLBC";
    // The refused registrations left no codec behind, so there is no frequency to report and
    // nothing to process.
    EXPECT_EQ(module->SendFrequency(), -1);
    EXPECT_EQ(module->Process(), -1);

    AudioCodecInfo stereoAwsc = CodecNamed("L16", 8000, 2);
    // The record is L16 in stereo; raising it to three channels is what makes the registration
    // fail.
    stereoAwsc.channels = 3;
    EXPECT_EQ(module->RegisterSendCodec(stereoAwsc), -1);
    ASSERT_EQ(module->RegisterSendCodec(CodecNamed("L16", 8000, 2)), 0);
    EXPECT_EQ(module->SendFrequency(), 8000);
    EXPECT_EQ(module->ResetSendSide(), 0);
    EXPECT_EQ(module->SendFrequency(), -1);
}

TEST_F(CodingModule, OpusFrom48kStereoDecodesToTheSameTone)
{
    AudioCodecInfo opus = CodecNamed("opus", 16000, 1);
    // 320 samples at 16000 Hz are 20 ms, so one second of sound gives 50 packets, each made from
    // two blocks.
    opus.pacsize = 320;
    ASSERT_EQ(module->RegisterSendCodec(opus), 0);
    const Samples source = test::Sine(440, 48000, 1.0, 2);
    const std::vector<int> results = Feed(source, 48000, 2);
    ASSERT_EQ(recorder.packets.size(), 50u);
    // The first packet is complete only with the second block, so its size is the answer at index
    // 1.
    EXPECT_EQ(results[1], static_cast<int>(recorder.packets[0].payload.size()));
    EXPECT_EQ(recorder.packets[1].timestamp - recorder.packets[0].timestamp, 320u) << "codec timestamps at 16 kHz";

    std::unique_ptr<AcmDecoder> decoder = CreateAudioDecoderByName(opus);
    ASSERT_NE(decoder, nullptr);
    Samples decoded;
    int16_t out[5760];
    for (const PacketRecorder::Packet& packet : recorder.packets) {
        const int n = decoder->Decode(packet.payload.data(), int(packet.payload.size()), out, 5760);
        ASSERT_EQ(n, 320);
        decoded.insert(decoded.end(), out, out + n);
    }
    // Leaves out the first 200 ms, where the codec is still settling; 12800 samples remain to be
    // measured.
    const Samples steady(decoded.begin() + 3200, decoded.end());
    EXPECT_NEAR(test::DominantFrequency(steady, 16000), 440, 2);
    // A sine with a peak of 16000 has an RMS of 16000 / sqrt(2), about 11314. The wide tolerance
    // allows for lossy coding.
    EXPECT_NEAR(test::Rms(steady), 16000 / std::sqrt(2.0), 2000);
}

TEST_F(CodingModule, StopsSendingAHundredMillisecondsIntoSilence)
{
    ASSERT_EQ(module->RegisterSendCodec(CodecNamed("L16", 16000, 1)), 0);
    for (int mode = 0; mode < 4; ++mode) {
        ASSERT_EQ(module->SetVAD(false, true, mode), 0);
        // The three variables start with values other than the expected ones, so the checks pass
        // only if VadStatus writes them.
        bool dtx = true;
        bool vad = false;
        int32_t current = -1;
        module->VadStatus(dtx, vad, current);
        EXPECT_FALSE(dtx);
        EXPECT_TRUE(vad);
        EXPECT_EQ(current, mode);

        recorder.packets.clear();
        Samples source = test::Sine(300, 16000, 0.5);
        source.resize(source.size() * 2, 0);
        // Tone and silence make 100 blocks a round, so mode 2 starts at block 200 and the
        // timestamps keep rising over all four rounds.
        Feed(source, 16000, 1, mode * 100);
        // 50 blocks of tone, then nine more while the 100 ms hangover lasts.
        EXPECT_EQ(recorder.packets.size(), 59u) << "mode " << mode;
    }
    EXPECT_EQ(module->SetVAD(false, true, 4), -1);
}

TEST_F(CodingModule, RedCarriesThePreviousPayload)
{
    AudioCodecInfo opus = CodecNamed("opus", 16000, 1);
    opus.pacsize = 320;
    ASSERT_EQ(module->RegisterSendCodec(opus), 0);
    ASSERT_EQ(module->EnableRed(true), 0);
    // The codec's own FEC is refused while RED is on.
    EXPECT_EQ(module->SetCodecFEC(true), -1);
    const Samples source = test::Sine(440, 16000, 0.08);
    const std::vector<int> results = Feed(source, 16000, 1);
    // The 80 ms make four 20 ms frames. The first has no predecessor and is held back, so sizes
    // appear only at indexes 3, 5 and 7, each the sum of both parts. Using at() makes a missing
    // packet throw instead of being read out of bounds.
    EXPECT_EQ(results,
              (std::vector<int>{0, 0, 0, int(recorder.packets.at(0).lengths[0] + recorder.packets[0].lengths[1]), 0,
                                int(recorder.packets.at(1).lengths[0] + recorder.packets[1].lengths[1]), 0,
                                int(recorder.packets.at(2).lengths[0] + recorder.packets[2].lengths[1])}));
    ASSERT_EQ(recorder.packets.size(), 3u);
    for (size_t i = 1; i < recorder.packets.size(); ++i) {
        const PacketRecorder::Packet& previous = recorder.packets[i - 1];
        const PacketRecorder::Packet& packet = recorder.packets[i];
        EXPECT_EQ(packet.payloadType, 127);
        ASSERT_TRUE(packet.fragmented);
        // The new payload lies at offset 0 and the previous one at the fixed offset 7680, whatever
        // their lengths. Their timestamps differ by 320, one 20 ms frame.
        EXPECT_EQ(packet.offsets, (std::vector<uint32_t>{0, 7680}));
        EXPECT_EQ(packet.timeDiffs[1], 320);
        EXPECT_EQ(packet.payloadTypes, (std::vector<uint8_t>{81, 81}));
        EXPECT_EQ(packet.fragments[1], previous.fragments[0]);
    }
}

TEST_F(CodingModule, Mp3PacketsBackToBackFormAFile)
{
    AudioCodecInfo mp3 = CodecNamed("mp3", 44100, 2);
    ASSERT_EQ(module->RegisterSendCodec(mp3), 0);
    const Samples source = test::Sine(1000, 44100, 3.0, 2);
    Feed(source, 44100, 2);
    const std::filesystem::path path = test_support::scratchDir() / "packets.mp3";
    {
        // The inner scope closes the stream, so the bytes are written out before the file is
        // probed.
        std::ofstream file(path, std::ios::binary);
        for (const PacketRecorder::Packet& packet : recorder.packets) {
            EXPECT_EQ(packet.payloadType, 80);
            file.write(reinterpret_cast<const char*>(packet.payload.data()), std::streamsize(packet.payload.size()));
        }
    }
    EXPECT_NEAR(test_support::probeSeconds(path), 3.0, 0.1);

    EXPECT_EQ(module->SendBitrate(), 128000);
    // Registering the same codec again with another rate takes effect without a reset in between.
    mp3.rate = 64000;
    ASSERT_EQ(module->RegisterSendCodec(mp3), 0);
    EXPECT_EQ(module->SendBitrate(), 64000);
}

TEST_F(CodingModule, TakesSettingsFromAnotherThreadWhileItEncodes)
{
    AudioCodecInfo opus = CodecNamed("opus", 16000, 1);
    ASSERT_EQ(module->RegisterSendCodec(opus), 0);
    const Samples source = test::Sine(440, 48000, 2.0, 2);
    std::atomic<bool> encoding{true};
    // The thread uses these locals by reference, so it has to be joined before they go out of
    // scope. The results of its calls are ignored; what counts is that they can run alongside the
    // encoding.
    std::thread settings([&] {
        for (int round = 0; encoding; ++round) {
            module->SetVAD(false, round % 2 == 0, round % 4);
            AudioCodecInfo current;
            module->SendCodec(current);
            module->SetPacketLossRate(round % 30);
            AudioCodecInfo changed = opus;
            changed.rate = 16000 + 1000 * (round % 8);
            module->RegisterSendCodec(changed);
            module->SendBitrate();
            std::this_thread::yield();
        }
    });
    Feed(source, 48000, 2);
    // The loop ends only on this flag, so it must be cleared before join, which would otherwise
    // wait forever.
    encoding = false;
    settings.join();
    // The bound is loose on purpose: voice detection and the codec change at moments that differ
    // from run to run, and so does the number of packets.
    EXPECT_GT(recorder.packets.size(), 20u);
}

} // namespace
} // namespace ztav
