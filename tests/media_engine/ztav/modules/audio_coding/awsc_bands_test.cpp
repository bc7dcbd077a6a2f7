// The codec's drivers, band coders and link estimate, seen through the payloads they make.

#include "media_engine/ztav/modules/audio_coding/awsc/bandwidth_estimator.h"
#include "media_engine/ztav/modules/audio_coding/awsc/instance.h"
#include "media_engine/ztav/modules/audio_coding/awsc/lower_band_codec.h"
#include "media_engine/ztav/modules/audio_coding/awsc/pitch_filter.h"
#include "media_engine/ztav/modules/audio_coding/awsc/upper_band_codec.h"
#include "tests/media_engine/ztav/allocation_count.h"
#include "tests/media_engine/ztav/modules/audio_coding/audio_signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace ztav::awsc {
namespace {

using test::Samples;
using Payload = std::vector<uint8_t>;

// Lets the smart pointer destroy the instance even when an ASSERT leaves a test early.
struct InstanceDeleter
{
    void operator()(Instance* instance) const { Destroy(instance); }
};
using Codec = std::unique_ptr<Instance, InstanceDeleter>;

// Sets both sample rates before the encoder and decoder are initialised. The tests pass mode 1
// when they set a fixed rate themselves and mode 0 when the rate comes from the bandwidth
// estimate. The checks are EXPECTs because an ASSERT cannot be used in a function that returns a
// value.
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
    // At 32 kHz the second tone lies above 8 kHz, so that the upper band has something to code. At
    // 16 kHz it must stay below 8 kHz, half the rate.
    const Samples high = test::Sine(rateHz == 32000 ? 9500 : 5500, rateHz, seconds, 1, 4000);
    // A fixed seed gives the same noise in each run.
    std::mt19937 random(3);
    Samples sound(low.size());
    // The noise runs from -200 to 200, so the sum peaks at no more than 12200 and fits 16 bits.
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
        // The fill makes a byte that the encoder clears after the payload differ from one it never
        // touched.
        std::memset(out, 0xAA, sizeof out);
        const int bytes = EncodeTenMs(codec, sound.data() + size_t(b) * size_t(block), out);
        EXPECT_GE(bytes, 0) << LastError(codec);
        // The encoder returns 0 while it is still collecting a frame, so with 30 ms packets only
        // each third block yields a payload.
        if (bytes <= 0)
            continue;
        payloads.emplace_back(out, out + bytes);
        // A payload that fills the whole buffer has no byte after it, which -1 marks.
        if (byteAfter != nullptr)
            byteAfter->push_back(bytes < kMaxPayloadBytes ? out[bytes] : -1);
    }
    return payloads;
}

/// The bytes of a payload that its lower band's stream takes.
int LowerBandBytes(const Payload& payload)
{
    // The rotation tables are built on the first call and shared by the later ones.
    static const auto tables = [] {
        auto t = std::make_unique<RotationTables>();
        BuildRotationTables(*t);
        return t;
    }();
    // A fresh decoder for each payload keeps the count independent of what was decoded before. It
    // is cleared first, then the parts with their own reset are set up.
    auto decoder = std::make_unique<LowerBandDecoder>();
    std::memset(decoder.get(), 0, sizeof(LowerBandDecoder));
    ResetLpcState(decoder->lpc);
    ResetSynthesisBank(decoder->bank);
    ResetPitchFilter(decoder->pitchFilter);
    // The lower band's stream comes first in the payload, so the upper band's bytes may be copied
    // along. The copy stops at the stream's capacity.
    std::memcpy(decoder->stream.stream, payload.data(), std::min<size_t>(payload.size(), Bitstream::kCapacity));
    float out[2 * kFrameSamples];
    int samples = 0;
    return DecodeLowerBand(*tables, out, *decoder, samples, false);
}

// An upper band counts as present when bytes follow the lower band's stream and the first of them
// is at least 6. The order of the conditions matters: the byte is read only once its index is
// known to lie inside the payload.
bool HasUpperBand(const Payload& payload)
{
    const int lower = LowerBandBytes(payload);
    EXPECT_GT(lower, 0);
    return lower > 0 && size_t(lower) < payload.size() && payload[size_t(lower)] >= 6;
}

// Both rates need an upper band, but of different width: 45000 selects 12 kHz and 56000 selects 16
// kHz. The switch happens on a running encoder, so state left from the narrower band must not cost
// the wider one its payloads.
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
    // Continues at block 60, where the first run stopped, so the encoder hears unbroken sound.
    // Sixty blocks of 10 ms make twenty 30 ms payloads.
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
        // The lower band's stream must account for the whole payload, which shows that no upper
        // band was appended.
        EXPECT_EQ(LowerBandBytes(payloads[i]), int(payloads[i].size())) << i;
        EXPECT_EQ(byteAfter[i], 0) << "the byte after a payload without upper band is cleared";
    }

    // An estimate far below the codec's range is taken at its lowest rate.
    Codec wideband = MakeCodec(16000, 0);
    // An estimate of 0 must be raised to 10000 before the rate model uses it. A division by a rate
    // of zero would leave an infinite or undefined value in the buffer level checked below.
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
    // Three blocks complete one 30 ms frame. It has to be encoded first, because the recoding
    // below works from what the encoder stored.
    ASSERT_FALSE(Encode(codec.get(), sound, 16000, 0, 3).empty());
    // Recodes below, at and above the rate of the first encoding. At 16 kHz there is no upper
    // band, so the lower band must fill the payload at each of them.
    for (int32_t rate : {20000, 40000, 56000}) {
        uint8_t out[kMaxPayloadBytes];
        const int bytes = RecodeStored(codec.get(), 0, 0, rate, out, 0);
        ASSERT_GT(bytes, 0) << rate;
        const Payload payload(out, out + bytes);
        EXPECT_EQ(LowerBandBytes(payload), bytes) << rate;
    }
}

TEST(AwscDrivers, APacketWithoutUpperBandSilencesTheNextTwoTwelveKilohertzUpperBands)
{
    const Samples sound = TwoBandSound(32000, 1);
    Codec codec = MakeCodec(32000, 1);
    ASSERT_EQ(SetFixedRate(codec.get(), 45000, 30), 0);
    const std::vector<Payload> payloads = Encode(codec.get(), sound, 32000, 0, 30);
    ASSERT_EQ(payloads.size(), 10u);

    Payload lowerOnly = payloads[4];
    // Cutting the payload where the lower band ends turns a two-band packet into one without upper
    // band.
    lowerOnly.resize(size_t(LowerBandBytes(lowerOnly)));
    int16_t out[1920];
    int16_t speechType = -1;
    // 960 samples are 30 ms at 32 kHz: the output keeps its full length although the upper band is
    // gone.
    ASSERT_EQ(DecodePayload(codec.get(), lowerOnly.data(), int(lowerOnly.size()), out, speechType), 960);
    EXPECT_EQ(speechType, 0);
    EXPECT_EQ(codec->upperFadeCount, 2);
    // The count starts at 2 and drops by one for each packet with an upper band, then stays at 0:
    // payloads 5, 6 and 7 leave 1, 0 and 0.
    for (int next = 5, left = 1; next < 8; ++next, left = std::max(left - 1, 0)) {
        ASSERT_EQ(DecodePayload(codec.get(), payloads[size_t(next)].data(), int(payloads[size_t(next)].size()), out,
                                speechType),
                  960);
        EXPECT_EQ(codec->upperFadeCount, left);
    }
}

TEST(AwscDrivers, EncodingAndDecodingAllocateNothing)
{
    for (int rateHz : {16000, 32000}) {
        const Samples sound = TwoBandSound(rateHz, 0.5);
        Codec codec = MakeCodec(rateHz, 0);
        const int block = rateHz / 100;
        // Counting starts only after the sound and the codec exist, since making them allocates.
        // The payload and output buffers inside the loop are on the stack for the same reason.
        test::AllocationCount count;
        for (size_t start = 0; start + size_t(block) <= sound.size(); start += size_t(block)) {
            uint8_t payload[kMaxPayloadBytes];
            const int bytes = EncodeTenMs(codec.get(), sound.data() + start, payload);
            ASSERT_GE(bytes, 0);
            int16_t out[1920];
            int16_t speechType = 0;
            if (bytes > 0) {
                ASSERT_GT(DecodePayload(codec.get(), payload, bytes, out, speechType), 0);
            }
        }
        EXPECT_EQ(count.allocations(), 0) << rateHz;
    }
}

TEST(AwscUpperBand, ARoomSmallerThanItsFieldsGivesNoUpperBand)
{
    auto tables = std::make_unique<RotationTables>();
    BuildRotationTables(*tables);
    auto encoder = std::make_unique<UpperBandEncoder>();
    std::memset(encoder.get(), 0, sizeof(UpperBandEncoder));
    ResetLpcState(encoder->lpc);
    ResetAnalysisBank(encoder->bank);
    encoder->bufferPosition = kUpperDelay;
    // The limit of 400 less the 390 bytes of the lower band leaves 10 bytes for the upper one.
    encoder->bottleneck = 32000;
    encoder->payloadLimit = 400;
    encoder->lowerBandBytes = 390;
    const double lar[4] = {0.454978, 0.364747, 0.102999, 0.104523};
    std::copy(lar, lar + 4, encoder->lastLar);

    const Samples sound = TwoBandSound(16000, 0.1);
    float block[kBlockSamples];
    for (int b = 0; b < 3; ++b) {
        for (int i = 0; i < kBlockSamples; ++i)
            block[i] = sound[size_t(b * kBlockSamples + i)];
        const int result = EncodeUpperBand16(*tables, block, *encoder, 0);
        // The first two blocks only fill the frame. The third completes it, and coding then fails
        // for lack of room.
        EXPECT_EQ(result, b < 2 ? 0 : kFrameTooLarge);
    }
    // The buffer goes back to its starting position even though the frame was refused, so the next
    // frame can be collected normally.
    EXPECT_EQ(encoder->bufferPosition, kUpperDelay);
}

TEST(AwscInstance, TheBandsShareThePayloadLimits)
{
    Codec codec = MakeCodec(32000, 1);
    struct Case
    {
        int16_t bytes;
        int16_t lower;
        int16_t upper;
    };
    for (const Case& c : {Case{600, 480, 600}, Case{230, 192, 230}, Case{150, 130, 150}}) {
        // Both limits are set to the same value, so neither one alone decides the result.
        codec->maxRateBytes = codec->maxPayloadBytes = c.bytes;
        UpdatePayloadLimits(codec.get());
        EXPECT_EQ(codec->lowerEncoder.payloadLimit30, c.lower) << c.bytes;
        EXPECT_EQ(codec->upperEncoder.payloadLimit, c.upper) << c.bytes;
    }
    Codec wideband = MakeCodec(16000, 1);
    // Here the limits differ: a 30 ms packet is held to the rate limit of 150 bytes, and a 60 ms
    // one to twice that, 300, which is still below the payload limit of 400.
    wideband->maxRateBytes = 150;
    wideband->maxPayloadBytes = 400;
    UpdatePayloadLimits(wideband.get());
    EXPECT_EQ(wideband->lowerEncoder.payloadLimit30, 150);
    EXPECT_EQ(wideband->lowerEncoder.payloadLimit60, 300);
}

// A simulated connection that feeds the estimator with send and arrival times in samples at 16
// kHz, where 480 samples are 30 ms. Lateness adds up in the arrival clock: after one late packet,
// the following ones with `late` at 0 are on time relative to it.
struct Link
{
    BandwidthEstimator estimator;
    int sequence = 0;
    uint32_t sent = 0;
    uint32_t arrived = 0;

    /// One 30 ms packet, `late` samples later than the one before it was.
    void receive(int bytes, uint32_t late = 0)
    {
        sent += 480;
        arrived += 480 + late;
        UpdateBandwidthEstimate(estimator, ++sequence, 30, sent, arrived, bytes);
    }
};

TEST(AwscBandwidthEstimator, StartsUpThenCutsItsEstimateForLatePackets)
{
    Link link;
    InitBandwidthEstimator(link.estimator, 32, 32);
    for (int i = 0; i < 10; ++i)
        link.receive(200);
    EXPECT_EQ(link.estimator.recBw, 56000) << "the first ten packets only start the measurement";
    EXPECT_EQ(link.estimator.updateCount, 1);

    // More than half a second late: 70 %, and no updates while the wait lasts.
    link.receive(200, 8001);
    EXPECT_EQ(link.estimator.recBw, 39200);
    EXPECT_EQ(link.estimator.waitPeriod, 55);
    // These 54 packets stay within the wait of 55, so the estimate must not move. The 20 after
    // them outlast it.
    for (int i = 0; i < 54; ++i)
        link.receive(200);
    EXPECT_EQ(link.estimator.recBw, 39200);
    for (int i = 0; i < 20; ++i)
        link.receive(200);
    EXPECT_GT(link.estimator.recBw, 39200) << "large packets on time raise the estimate again";

    // Fifty-one packets each 100 samples (6.25 ms) late: reduced by 30 / (6.25 + 30) once, then lateness is
    // ignored for 318.75 / 30 packets.
    Link late;
    InitBandwidthEstimator(late.estimator, 32, 32);
    for (int i = 0; i < 10; ++i)
        late.receive(10);
    for (int i = 0; i < 50; ++i)
        late.receive(10, 100);
    EXPECT_EQ(late.estimator.recBw, 56000);
    // The 51st late packet brings the total to 51 * 6.25 = 318.75 ms and triggers the cut to
    // 46344. The wait is 318.75 / 30 rounded down, 10 packets.
    late.receive(10, 100);
    EXPECT_EQ(late.estimator.recBw, static_cast<int>(30.0f / (6.25f + 30.0f) * 56000));
    EXPECT_EQ(late.estimator.lateWait, 10);
    EXPECT_EQ(late.estimator.lateCount, 0);
}

TEST(AwscBandwidthEstimator, TheIndexSentBackStaysWithinItsTable)
{
    std::mt19937 random(11);
    for (int decoderKHz : {16, 32}) {
        BandwidthEstimator estimator;
        InitBandwidthEstimator(estimator, 16, decoderKHz);
        for (int round = 0; round < 500; ++round) {
            // Draws from 5000 to 64999, so values below the lowest and above the highest rate of
            // the codec occur as well.
            estimator.recBw = 5000 + int(random() % 60000);
            estimator.recMaxDelay = float(random() % 100);
            // The cast to int comes before the subtraction, which would otherwise wrap around as
            // unsigned.
            estimator.recJitterShort = float(int(random() % 21) - 10);
            estimator.recJitterShortAbs = float(1 + random() % 10);
            int index = -1;
            int flag = -1;
            GetDownlinkBandwidthIndex(estimator, index, flag, decoderKHz);
            EXPECT_GE(index, 0);
            EXPECT_LE(index, 23);
            EXPECT_TRUE(flag == 0 || flag == 1);
            if (decoderKHz == 16) {
                // For a 16 kHz decoder the flag is also contained in the index: 0 to 11 go with
                // flag 0, and 12 to 23 with flag 1.
                EXPECT_EQ(index >= 12, flag == 1);
            }
        }
    }
}

TEST(AwscRateModel, PadsNothingAtFirstThenBurstsAtTheStartRate)
{
    for (auto [bandwidth, rate] : {std::pair{8, 20000}, {16, 56000}}) {
        RateModel model;
        InitRateModel(model);
        std::vector<int> minimum;
        for (int i = 0; i < 16; ++i)
            minimum.push_back(GetMinPayloadBytes(model, 50, 480, bandwidth, 32000, 10));
        // Ten payloads without a minimum, five at the start rate, then none until a burst is due.
        std::vector<int> expected(16, 0);
        // The rate in bytes per packet: 480 samples at 16 kHz and 8 bits to a byte give 20000 *
        // 480 / 128000 = 75, and 210 for 56000.
        std::fill(expected.begin() + 10, expected.begin() + 15, rate * 480 / 128000);
        EXPECT_EQ(minimum, expected) << bandwidth;
    }
}

TEST(AwscPitchFilter, ALagOfOneHundredDelaysByOneHundredAndTheDecoderNegatesItsGains)
{
    PitchFilterState state;
    ResetPitchFilter(state);
    // The previous lag and gain equal those of this frame, so neither changes across the frame's
    // start.
    state.previousLag = 100;
    state.previousGain = 0.4;
    const double lags[4] = {100, 100, 100, 100};
    const double gains[4] = {0.4, 0.4, 0.4, 0.4};
    double input[kPitchFrame] = {1};
    double output[kPitchFrame];
    PitchFilterAnalysis(input, output, state, lags, gains);
    // The impulse and its copy in the line come back through the damping filter around sample 100.
    const double expected[5] = {0.07 * 0.8, -0.25 * 0.8, -0.64 * 0.8, -0.25 * 0.8, 0.07 * 0.8};
    // The delay line is empty after the reset, so the first sample passes unchanged.
    EXPECT_DOUBLE_EQ(output[0], 1);
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(output[98 + k], expected[k], 1e-12) << k;
    // The five taps centred on lag 100 reach back at most to sample 98, so everything between the
    // impulse and there is exactly zero.
    for (int n = 1; n < 98; ++n)
        EXPECT_EQ(output[n], 0) << n;

    double synthesisGains[4] = {0.1, 0.2, 0.3, 0.4};
    PitchFilterState decoder;
    ResetPitchFilter(decoder);
    // The synthesis rewrites the gains it is given, which is why they are not const here: each is
    // multiplied by -1.3, so 0.1 becomes -0.13 and 0.4 becomes -0.52.
    PitchFilterSynthesis(input, output, decoder, lags, synthesisGains);
    EXPECT_DOUBLE_EQ(synthesisGains[0], -0.13);
    EXPECT_DOUBLE_EQ(synthesisGains[3], -0.52);
}

} // namespace
} // namespace ztav::awsc
