/*
 * Drives single codec wrappers directly and checks how they buffer samples, overflow, detect
 * speech and answer before they are initialised. Wrapper looks up a codec by name, sets its packet
 * size, creates the instance and initialises its encoder; a test then puts in 10 ms blocks with
 * Add and takes a packet out with Encode. Timestamps have to advance from block to block, because
 * a repeated one discards what was buffered. The last test does without Wrapper, since it needs a
 * codec whose encoder was not initialised.
 */
#include "media_engine/ztav/modules/audio_coding/acm_codec_base.h"
#include "media_engine/ztav/modules/audio_coding/acm_codec_db.h"
#include "media_engine/ztav/modules/audio_coding/audio_coding_module.h"
#include "tests/media_engine/ztav/modules/audio_coding/audio_signals.h"

#include <gtest/gtest.h>

namespace ztav {
namespace {

using test::Samples;

struct Wrapper
{
    explicit Wrapper(const char* name, int plfreq, int channels, int pacsize)
    {
        EXPECT_EQ(Acm::CodecByName(name, params.codec, plfreq, channels), 0);
        params.codec.pacsize = pacsize;
        codec = ACMCodecDB::CreateCodecInstance(params.codec);
        EXPECT_EQ(codec->InitEncoderSafe(params, true), 0);
    }

    // Add10MsData is called with the codec's lock held here, while the calls ending in Safe are
    // made without it. The samples are interleaved, so 640 of them in stereo are passed as 320 per
    // channel.
    int Add(uint32_t timestamp, const Samples& block)
    {
        WriteLockScope lock(codec->Lock());
        return codec->Add10MsData(timestamp, block.data(), int(block.size()) / params.codec.channels,
                                  params.codec.channels);
    }

    int Encode(AcmEncodingType& type)
    {
        int16_t length = 0;
        uint32_t timestamp = 0;
        return codec->EncodeSafe(payload, length, timestamp, type);
    }

    AcmEncoderParams params;
    std::unique_ptr<AcmCodecBase> codec;
    uint8_t payload[15360];
};

TEST(CodecCore, ARepeatedTimestampReplacesTheBlockAndResetsTheEncoder)
{
    Wrapper pcm("L16", 8000, 1, 160);
    EXPECT_EQ(pcm.Add(80, Samples(80, 1)), 0);
    EXPECT_EQ(pcm.codec->SamplesLeftToEncode(), 80);
    EXPECT_EQ(pcm.Add(80, Samples(80, 2)), 0);
    EXPECT_EQ(pcm.codec->SamplesLeftToEncode(), 80) << "the buffer was emptied, then took the new block";
    EXPECT_EQ(pcm.Add(160, Samples(80, 3)), 0);
    AcmEncodingType type{};
    ASSERT_EQ(pcm.Encode(type), 320);
    EXPECT_EQ(type, AcmEncodingType::Active);
    // L16 puts the high byte first, so byte 1 is the low byte of the first sample: 2, from the
    // replacing block. The next block starts at sample 80, whose low byte is byte 161.
    EXPECT_EQ(pcm.payload[1], 2);
    EXPECT_EQ(pcm.payload[161], 3);
}

TEST(CodecCore, KeepsTheNewestSamplesWhenItsBufferOverflows)
{
    Wrapper pcm("L16", 32000, 2, 640);
    int result = 0;
    uint32_t timestamp = 320;
    for (int block = 0; block < 13; ++block, timestamp += 320)
        result = pcm.Add(timestamp, Samples(640, static_cast<int16_t>(block)));
    // Twelve blocks, 7680 samples, still fit. The thirteenth pushes out the oldest 640, and the
    // negative result tells how many were lost.
    EXPECT_EQ(result, -640) << "13 blocks of 640 samples are one too many";
    AcmEncodingType type{};
    ASSERT_EQ(pcm.Encode(type), 2560);
    EXPECT_EQ(pcm.payload[1], 1) << "block 0 is gone";
}

TEST(CodecCore, HangsOverFourTwentyMillisecondFramesAfterSpeech)
{
    Wrapper pcm("L16", 16000, 1, 320);
    bool dtx = false;
    bool vad = true;
    int mode = 2;
    ASSERT_EQ(pcm.codec->SetVADSafe(dtx, vad, mode), 0);
    const Samples tone = test::Sine(500, 16000, 0.02);
    std::vector<AcmEncodingType> types;
    uint32_t timestamp = 160;
    for (int frame = 0; frame < 8; ++frame) {
        // Frames 0 and 1 are speech, frames 2 to 5 are silence still reported as active, and
        // frames 6 and 7 turn passive.
        const bool speech = frame < 2;
        for (int half = 0; half < 2; ++half, timestamp += 160) {
            Samples block =
                speech ? Samples(tone.begin() + half * 160, tone.begin() + half * 160 + 160) : Samples(160, 0);
            ASSERT_EQ(pcm.Add(timestamp, block), 0);
        }
        AcmEncodingType type{};
        pcm.Encode(type);
        types.push_back(type);
    }
    const auto active = AcmEncodingType::Active;
    const auto passive = AcmEncodingType::Passive;
    EXPECT_EQ(types, (std::vector<AcmEncodingType>{active, active, active, active, active, active, passive, passive}));
}

TEST(CodecCore, DtxForcesVoiceDetectionOnAndModesStayInRange)
{
    Wrapper pcm("PCML", 8000, 1, 80);
    bool dtx = true;
    bool vad = false;
    int mode = 1;
    ASSERT_EQ(pcm.codec->SetVADSafe(dtx, vad, mode), 0);
    EXPECT_TRUE(dtx);
    EXPECT_TRUE(vad);
    dtx = false;
    mode = 4;
    EXPECT_EQ(pcm.codec->SetVADSafe(dtx, vad, mode), -1);
    // The refused call also writes back through its reference: vad came in true from the call
    // before and leaves false.
    EXPECT_FALSE(vad);
}

TEST(CodecCore, RefusesAnEncoderParamsQueryBeforeInitialisation)
{
    AudioCodecInfo info;
    ASSERT_EQ(Acm::CodecByName("L16", info, 8000, 1), 0);
    std::unique_ptr<AcmCodecBase> codec = ACMCodecDB::CreateCodecInstance(info);
    AudioCodecInfo out;
    EXPECT_EQ(codec->EncoderParamsSafe(out), -1);
    // A refused query still writes to its output, marking the record with payload type -1.
    EXPECT_EQ(out.pltype, -1);
    AcmEncodingType type{};
    int16_t length = 0;
    uint32_t timestamp = 0;
    uint8_t payload[16];
    EXPECT_EQ(codec->EncodeSafe(payload, length, timestamp, type), 0);
}

} // namespace
} // namespace ztav
