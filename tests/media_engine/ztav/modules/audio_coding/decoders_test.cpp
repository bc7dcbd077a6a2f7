/*
 * Tests the decoders made by name and the codec functions beneath them, with packets encoded on
 * the spot, damaged ones and plain noise. Named supplies the record that selects a decoder, and
 * EncodeOpus makes one real packet from a signal. The checks centre on limits: how much output
 * room a decoder needs, what it answers when it cannot work, and that it never reports more
 * samples than there was room for.
 */
#include "media_engine/ztav/modules/audio_coding/audio_decoder.h"
#include "media_engine/ztav/modules/audio_coding/codecs/cng_encoder.h"
#include "media_engine/ztav/modules/audio_coding/codecs/opus_interface.h"
#include "media_engine/ztav/modules/audio_coding/codecs/pcm16b.h"
#include "tests/media_engine/ztav/modules/audio_coding/audio_signals.h"

#include <gtest/gtest.h>
#include <opus/opus.h>

#include <random>

namespace ztav {
namespace {

using test::Samples;

// Packet size and rate are not set here, and every name gets payload type 120. A decoder that
// reports another type, as iLBC does with 102, has therefore not taken it from the record.
AudioCodecInfo Named(const char* name, int plfreq = 16000, int channels = 1)
{
    AudioCodecInfo info;
    info.pltype = 120;
    info.SetName(name);
    info.plfreq = plfreq;
    info.channels = channels;
    return info;
}

std::vector<uint8_t> EncodeOpus(const Samples& samples, int rateHz, int channels, int frameSamples, bool fec = false)
{
    std::unique_ptr<OpusEncoderRecord> encoder;
    EXPECT_EQ(OpusEncoderCreate(encoder, channels, rateHz), 0);
    if (fec) {
        OpusEnableFec(encoder.get());
        OpusSetPacketLossRate(encoder.get(), 20);
    }
    uint8_t out[4000];
    // The frame size counts samples per channel: 20 ms of stereo at 48000 Hz are 960 here, though
    // the signal holds 1920 values.
    const int bytes = OpusEncode(encoder.get(), samples.data(), static_cast<int16_t>(frameSamples), 4000, out);
    EXPECT_GT(bytes, 0);
    // A failed encode is only reported above and does not return, so the negative count is raised
    // to 0 to keep the range valid and the result empty.
    return {out, out + std::max(bytes, 0)};
}

TEST(DecodersByName, MakeOnlyIlbcAndOpus)
{
    for (const char* name : {"PCMU", "AWSC", "L16", "mp3", ""})
        EXPECT_EQ(CreateAudioDecoderByName(Named(name)), nullptr) << name;
    std::unique_ptr<AcmDecoder> ilbc = CreateAudioDecoderByName(Named("ilbc", 48000, 2));
    ASSERT_NE(ilbc, nullptr);
    // The record asked for 48000 Hz in stereo, but this decoder keeps to 8000 Hz mono.
    EXPECT_EQ(ilbc->SampleRateHz(), 8000);
    EXPECT_EQ(ilbc->Channels(), 1);
    EXPECT_EQ(ilbc->PayloadType(), 102);
    EXPECT_TRUE(ilbc->HasDecodePlc());
    EXPECT_EQ(ilbc->PacketDuration(nullptr, 0), -2);

    int16_t untouched[4] = {5, 5, 5, 5};
    EXPECT_EQ(ilbc->DecodePlc(1, untouched, 4), 0);
    // Concealment here answers 0 and leaves the output alone, so a caller cannot count on silence
    // being written.
    EXPECT_EQ(untouched[0], 5);

    // Opus has no decoder at 44.1 kHz: the object stands but refuses everything.
    std::unique_ptr<AcmDecoder> none = CreateAudioDecoderByName(Named("opus", 44100, 1));
    ASSERT_NE(none, nullptr);
    const uint8_t packet[3] = {0x08, 0x01, 0x02};
    int16_t out[960];
    EXPECT_EQ(none->Init(), -1);
    EXPECT_EQ(none->Decode(packet, 3, out, 960), -1);
    EXPECT_FALSE(none->HasDecodePlc());
    EXPECT_EQ(none->DecodePlc(1, out, 960), -1);
    EXPECT_EQ(none->PacketDuration(packet, 3), -1);
    EXPECT_EQ(none->FecDuration(packet, 3), -1);
    EXPECT_FALSE(none->PacketHasFec(packet, 3));
    EXPECT_EQ(none->DecodeRedundant(packet, 3, out, 960), -1);
}

TEST(DecodersByName, OpusDecodesAStereo48kPacketWithinTheRoomGiven)
{
    std::unique_ptr<AcmDecoder> decoder = CreateAudioDecoderByName(Named("OPUS", 48000, 2));
    ASSERT_NE(decoder, nullptr);
    ASSERT_EQ(decoder->Init(), 0);
    const std::vector<uint8_t> packet = EncodeOpus(test::Sine(440, 48000, 0.02, 2), 48000, 2, 960);
    // The eight extra samples are a guard: they must still be 77 after decoding into the 1920
    // before them.
    Samples out(1920 + 8, 77);
    EXPECT_EQ(decoder->PacketDuration(packet.data(), int(packet.size())), 960);
    // The room counts the samples of both channels, while the answer counts one channel: 960 in
    // stereo need 1920, and 1919 is refused.
    EXPECT_EQ(decoder->Decode(packet.data(), int(packet.size()), out.data(), 1920), 960);
    EXPECT_EQ(decoder->Decode(packet.data(), int(packet.size()), out.data(), 1919), -1);
    EXPECT_EQ(out[1920], 77) << "nothing past the room";
    // Each concealed frame is as long as the last packet, so three need 3 * 960 * 2 = 5760 values.
    EXPECT_EQ(decoder->DecodePlc(3, out.data(), 1920), -1) << "three frames do not fit";
    Samples big(5760 * 2);
    EXPECT_EQ(decoder->DecodePlc(3, big.data(), int(big.size())), 2880);
    // Ten frames would be 9600 samples per channel. The request is cut to 5760, which is 120 ms at
    // 48000 Hz, and not refused.
    EXPECT_EQ(decoder->DecodePlc(10, big.data(), int(big.size())), 5760);
}

TEST(DecodersByName, FindTheRedundantCopyInLongOpusPackets)
{
    // Loud, changing speech-like sound makes the encoder spend bits on its in-band copy.
    Samples voice = test::Sine(220, 16000, 0.06);
    const Samples overtone = test::Sine(660, 16000, 0.06, 1, 6000);
    for (size_t i = 0; i < voice.size(); ++i)
        voice[i] = static_cast<int16_t>(voice[i] + overtone[i]);

    // These are 20, 40 and 60 ms at 16000 Hz; the 960 samples of voice are just enough for the
    // longest.
    for (int frameSamples : {320, 640, 960}) {
        std::unique_ptr<OpusEncoderRecord> encoder;
        ASSERT_EQ(OpusEncoderCreate(encoder, 1, 16000), 0);
        OpusEnableFec(encoder.get());
        OpusSetPacketLossRate(encoder.get(), 30);
        OpusSetBitRate(encoder.get(), 32000);
        uint8_t out[4000];
        int withFec = 0;
        for (int i = 0; i < 10; ++i) {
            const int bytes = OpusEncode(encoder.get(), voice.data(), static_cast<int16_t>(frameSamples), 4000, out);
            ASSERT_GT(bytes, 0);
            // The redundant copy describes an earlier frame, so the first packet has none to
            // carry, and the encoder decides when to add one. That is why the hits are summed over
            // ten packets and one is enough.
            withFec += OpusPacketHasFec(out, bytes);
        }
        EXPECT_GT(withFec, 0) << frameSamples;
    }
    EXPECT_EQ(OpusPacketHasFec(nullptr, 0), 0);
}

TEST(DecodersByName, SurviveRandomAndCutPayloads)
{
    // The fixed seed repeats the same payloads in each run, so a failure can be reproduced.
    std::mt19937 random(27);
    const std::vector<uint8_t> opusPacket = EncodeOpus(test::Sine(440, 16000, 0.02), 16000, 1, 320);
    for (const char* name : {"ILBC", "OPUS"}) {
        std::unique_ptr<AcmDecoder> decoder = CreateAudioDecoderByName(Named(name, 16000, 1));
        ASSERT_NE(decoder, nullptr);
        std::vector<int16_t> out(5760);
        for (int round = 0; round < 300; ++round) {
            std::vector<uint8_t> payload(random() % 400);
            for (uint8_t& byte : payload)
                byte = static_cast<uint8_t>(random());
            // Every third round uses the start of a real packet, from nothing up to one byte short
            // of the whole, so that the decoder gets past a valid beginning.
            if (round % 3 == 0)
                payload.assign(opusPacket.begin(), opusPacket.begin() + long(random() % opusPacket.size()));
            // Brings the length to 38, 76 or 114 bytes, cutting the payload or filling it with
            // zeros. In rounds divisible by 15 this works on the cut packet from above.
            if (round % 5 == 0)
                payload.resize(38 * (1 + random() % 3));
            const int room = 1 + int(random() % out.size());
            const int n = decoder->Decode(payload.data(), int(payload.size()), out.data(), room);
            // An error is a negative number and passes as well; only an answer larger than the
            // room fails. The three calls after this have no checked result and just have to
            // return.
            EXPECT_LE(n, room) << name;
            decoder->DecodeRedundant(payload.data(), int(payload.size()), out.data(), room);
            decoder->PacketDuration(payload.data(), int(payload.size()));
            decoder->FecDuration(payload.data(), int(payload.size()));
        }
    }
}

TEST(CodecFunctions, Pcm16bOpusLimitsAndComfortNoise)
{
    const Samples samples = {0x1234, -2};
    uint8_t out[4];
    EXPECT_EQ(Pcm16bEncode(samples.data(), 2, out), 4);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 4), (std::vector<uint8_t>{0x12, 0x34, 0xFF, 0xFE}));

    std::unique_ptr<OpusEncoderRecord> encoder;
    ASSERT_EQ(OpusEncoderCreate(encoder, 1, 48000), 0);
    // The longest frame accepted is 60 ms, 2880 samples at 48000 Hz, so this is one too many.
    Samples long_(2881);
    uint8_t packet[100];
    EXPECT_EQ(OpusEncode(encoder.get(), long_.data(), 2881, 100, packet), -1);
    // A player's rate limits the band to what it reproduces.
    for (auto [rateHz, band] : {std::pair{8000, OPUS_BANDWIDTH_NARROWBAND},
                                {12000, OPUS_BANDWIDTH_MEDIUMBAND},
                                {12001, OPUS_BANDWIDTH_WIDEBAND},
                                {16000, OPUS_BANDWIDTH_WIDEBAND},
                                {24000, OPUS_BANDWIDTH_SUPERWIDEBAND},
                                {24001, OPUS_BANDWIDTH_FULLBAND}}) {
        // The upper edge belongs to the lower band: 12000 still gives medium band and 12001 gives
        // wide band. The encoder's own setting is read back to confirm it.
        ASSERT_EQ(OpusSetMaxPlaybackRate(encoder.get(), rateHz), OPUS_OK);
        opus_int32 set = 0;
        opus_encoder_ctl(encoder->encoder, OPUS_GET_MAX_BANDWIDTH(&set));
        EXPECT_EQ(set, band) << rateHz;
    }
    EXPECT_EQ(OpusEncoderCreate(encoder, 3, 48000), -1);
    // The pointer held a working encoder until here; a refused creation leaves it empty and does
    // not keep the old one.
    EXPECT_EQ(encoder, nullptr);

    std::unique_ptr<CngEncoder> cng;
    ASSERT_EQ(CreateCngEncoder(cng), 0);
    EXPECT_EQ(InitCngEncoder(cng.get(), 16000, 100, 13), -1);
    EXPECT_EQ(cng->errorCode, CngEncoder::kErrorLpcOrder);
    // The same object is initialised again after the refusal, which also clears the error it had
    // stored.
    EXPECT_EQ(InitCngEncoder(cng.get(), 16000, 100, 8), 0);
    EXPECT_EQ(cng->errorCode, 0);
    EXPECT_EQ(cng->seed, 7777);
}

} // namespace
} // namespace ztav
