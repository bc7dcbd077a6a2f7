// The codec's drivers, band coders and link estimate, seen through the payloads they make.

#include "media_engine/ztav/modules/audio_coding/awsc/bandwidth_estimator.h"
#include "media_engine/ztav/modules/audio_coding/awsc/instance.h"
#include "media_engine/ztav/modules/audio_coding/awsc/lower_band_codec.h"
#include "media_engine/ztav/modules/audio_coding/awsc/pitch_filter.h"
#include "media_engine/ztav/modules/audio_coding/awsc/upper_band_codec.h"
#include "tests/media_engine/ztav/allocation_count.h"
#include "tests/media_engine/ztav/modules/audio_coding/audio_signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace ztav::awsc {
namespace {

using test::Samples;
using Payload = std::vector<uint8_t>;

struct InstanceDeleter
{
    void operator()(Instance* instance) const { Destroy(instance); }
};
using Codec = std::unique_ptr<Instance, InstanceDeleter>;

Codec MakeCodec(int rateHz, int16_t codingMode)
{
    Instance* raw = nullptr;
    EXPECT_EQ(Create(&raw), 0);
    Codec codec(raw);
    EXPECT_EQ(SetEncoderSampleRate(raw, rateHz), 0);
    EXPECT_EQ(SetDecoderSampleRate(raw, rateHz), 0);
    EXPECT_EQ(InitEncoder(raw, codingMode), 0);
    InitDecoder(raw);
    return codec;
}

/// Speech-like sound with content in both bands at 32 kHz: two tones and a little noise.
Samples TwoBandSound(int rateHz, double seconds)
{
    const Samples low = test::Sine(700, rateHz, seconds, 1, 8000);
    const Samples high = test::Sine(rateHz == 32000 ? 9500 : 5500, rateHz, seconds, 1, 4000);
    std::mt19937 random(3);
    Samples sound(low.size());
    for (size_t i = 0; i < sound.size(); ++i)
        sound[i] = static_cast<int16_t>(low[i] + high[i] + int(random() % 401) - 200);
    return sound;
}

/// Encodes `sound` from block `first` on until `blocks` blocks were taken; every payload made, each with the byte that
/// the encoder left after it in the output.
std::vector<Payload> Encode(Instance* codec, const Samples& sound, int rateHz, int first, int blocks,
                            std::vector<int>* byteAfter = nullptr)
{
    std::vector<Payload> payloads;
    const int block = rateHz / 100;
    for (int b = first; b < first + blocks; ++b) {
        uint8_t out[kMaxPayloadBytes];
        std::memset(out, 0xAA, sizeof out);
        const int bytes = EncodeTenMs(codec, sound.data() + size_t(b) * size_t(block), out);
        EXPECT_GE(bytes, 0) << LastError(codec);
        if (bytes <= 0)
            continue;
        payloads.emplace_back(out, out + bytes);
        if (byteAfter != nullptr)
            byteAfter->push_back(bytes < kMaxPayloadBytes ? out[bytes] : -1);
    }
    return payloads;
}

/// The bytes of a payload that its lower band's stream takes.
int LowerBandBytes(const Payload& payload)
{
    static const auto tables = [] {
        auto t = std::make_unique<RotationTables>();
        BuildRotationTables(*t);
        return t;
    }();
    auto decoder = std::make_unique<LowerBandDecoder>();
    std::memset(decoder.get(), 0, sizeof(LowerBandDecoder));
    ResetLpcState(decoder->lpc);
    ResetSynthesisBank(decoder->bank);
    ResetPitchFilter(decoder->pitchFilter);
    std::memcpy(decoder->stream.stream, payload.data(), std::min<size_t>(payload.size(), Bitstream::kCapacity));
    float out[2 * kFrameSamples];
    int samples = 0;
    return DecodeLowerBand(*tables, out, *decoder, samples, false);
}

bool HasUpperBand(const Payload& payload)
{
    const int lower = LowerBandBytes(payload);
    EXPECT_GT(lower, 0);
    return lower > 0 && size_t(lower) < payload.size() && payload[size_t(lower)] >= 6;
}

TEST(AwscDrivers, AFixedRateSwitchFromTheTwelveToTheSixteenKilohertzBandKeepsTheUpperBand)
{
    const Samples sound = TwoBandSound(32000, 2);
    Codec codec = MakeCodec(32000, 1);
    ASSERT_EQ(SetFixedRate(codec.get(), 45000, 30), 0);
    ASSERT_EQ(codec->codedBandKHz, 12);
    const std::vector<Payload> twelve = Encode(codec.get(), sound, 32000, 0, 60);
    ASSERT_EQ(twelve.size(), 20u);
    for (const Payload& payload : twelve)
        EXPECT_TRUE(HasUpperBand(payload));

    ASSERT_EQ(SetFixedRate(codec.get(), 56000, 30), 0);
    ASSERT_EQ(codec->codedBandKHz, 16);
    const std::vector<Payload> sixteen = Encode(codec.get(), sound, 32000, 60, 60);
    ASSERT_EQ(sixteen.size(), 20u);
    for (const Payload& payload : sixteen)
        EXPECT_TRUE(HasUpperBand(payload));
}

TEST(AwscDrivers, TheEncoderTakesItsRateFromTheEstimatorsSendBottleneck)
{
    // A bandwidth report from the application stands for the estimate: 20 kbit/s leaves no room for an upper band.
    const Samples sound = TwoBandSound(32000, 1);
    Codec codec = MakeCodec(32000, 0);
    BandwidthReport report{1, 20000, 10, 0, 0};
    SetBandwidthReport(codec.get(), report);
    std::vector<int> byteAfter;
    // The rate model pads nothing before its tenth payload.
    const std::vector<Payload> payloads = Encode(codec.get(), sound, 32000, 0, 30, &byteAfter);
    ASSERT_EQ(payloads.size(), 10u);
    EXPECT_EQ(codec->codedBandKHz, 8);
    EXPECT_EQ(codec->lowerEncoder.bottleneck, 20000);
    for (size_t i = 0; i < payloads.size(); ++i) {
        EXPECT_EQ(LowerBandBytes(payloads[i]), int(payloads[i].size())) << i;
        EXPECT_EQ(byteAfter[i], 0) << "the byte after a payload without upper band is cleared";
    }

    // An estimate far below the codec's range is taken at its lowest rate.
    Codec wideband = MakeCodec(16000, 0);
    SetSendEstimate(wideband.get(), 0);
    const Samples speech = TwoBandSound(16000, 1);
    const std::vector<Payload> slow = Encode(wideband.get(), speech, 16000, 0, 60);
    EXPECT_FALSE(slow.empty());
    EXPECT_EQ(wideband->lowerEncoder.bottleneck, 10000);
    EXPECT_TRUE(std::isfinite(wideband->rateModel.stillBuffered));
}

TEST(AwscDrivers, RecodingAFrameWithoutUpperBandNeedsNone)
{
    const Samples sound = TwoBandSound(16000, 1);
    Codec codec = MakeCodec(16000, 1);
    ASSERT_EQ(SetFixedRate(codec.get(), 40000, 30), 0);
    ASSERT_FALSE(Encode(codec.get(), sound, 16000, 0, 3).empty());
    for (int32_t rate : {20000, 40000, 56000}) {
        uint8_t out[kMaxPayloadBytes];
        const int bytes = RecodeStored(codec.get(), 0, 0, rate, out, 0);
        ASSERT_GT(bytes, 0) << rate;
        const Payload payload(out, out + bytes);
        EXPECT_EQ(LowerBandBytes(payload), bytes) << rate;
    }
}

} // namespace
} // namespace ztav::awsc
