/*
 * These tests drive the awsc codec end to end: they synthesise speech or harsh signals, feed them
 * to the encoder in 10 ms blocks, decode the resulting payloads and judge length, level or
 * signal-to-noise ratio. A codec instance holds encoder and decoder state together, so the order
 * is create, set the sample rates, initialise the encoder with a coding mode, set the rate, then
 * initialise the decoder before decoding. The encode and decode loop, the delay search and the
 * fresh-decoder level check are shared helpers. The remaining tests feed damaged or hand-extended
 * payloads and check how settings are clamped and which error is stored.
 */
#include "media_engine/ztav/modules/audio_coding/awsc/instance.h"
#include "tests/media_engine/ztav/modules/audio_coding/audio_signals.h"
#include "tests/support/command.h"
#include "tests/support/files.h"
#include "tests/support/media_files.h"
#include "tests/support/temporary_home.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <tuple>

namespace ztav {
namespace {

using test::Samples;

constexpr const char* kSentence = "The quick brown fox jumps over the lazy dog, and then it runs far away.";

/// Speech from espeak-ng at `rateHz`, as 16-bit mono.
Samples Speech(int rateHz)
{
    const std::filesystem::path wav = test_support::scratchDir() / "speech.wav";
    const test_support::CommandResult spoken = test_support::runCommand({"espeak-ng", "-w", wav.string(), kSentence});
    EXPECT_EQ(spoken.exitCode, 0);
    const std::string raw =
        test_support::ffmpeg({"-i", wav.string(), "-ar", std::to_string(rateHz), "-ac", "1", "-f", "s16le", "-"});
    // An odd trailing byte is dropped by the division. The bytes are copied as they are, so the
    // s16le format requested above has to match the byte order of the host.
    Samples samples(raw.size() / 2);
    std::memcpy(samples.data(), raw.data(), samples.size() * 2);
    return samples;
}

struct AwscDeleter
{
    void operator()(awsc::Instance* instance) const { awsc::Destroy(instance); }
};
using AwscInstance = std::unique_ptr<awsc::Instance, AwscDeleter>;

// Both sample rates are set here, but neither side is initialised; callers do that because the
// coding mode differs per test. The checks are EXPECT rather than ASSERT because a fatal assertion
// returns without a value and so needs a void function.
AwscInstance MakeCodec(int rateHz)
{
    awsc::Instance* raw = nullptr;
    EXPECT_EQ(awsc::Create(&raw), 0);
    AwscInstance instance(raw);
    EXPECT_EQ(awsc::SetEncoderSampleRate(raw, rateHz), 0);
    EXPECT_EQ(awsc::SetDecoderSampleRate(raw, rateHz), 0);
    return instance;
}

struct Coded
{
    Samples decoded;
    std::vector<std::vector<uint8_t>> payloads;
};

// Encodes and decodes in step on one instance. The encoder takes 10 ms at a time (160 samples at
// 16 kHz, 320 at 32 kHz) and returns 0 until a frame is full, so a 30 ms frame gives 0, 0, then a
// payload. Input left over after the last whole block is not coded.
Coded Code(awsc::Instance* codec, const Samples& input, int rateHz)
{
    Coded coded;
    const int block = rateHz / 100;
    uint8_t payload[awsc::kMaxPayloadBytes];
    // 1920 samples is 60 ms at 32 kHz, the longest frame at the highest rate used here.
    int16_t out[1920];
    for (size_t start = 0; start + size_t(block) <= input.size(); start += size_t(block)) {
        const int bytes = awsc::EncodeTenMs(codec, input.data() + start, payload);
        EXPECT_GE(bytes, 0) << awsc::LastError(codec);
        if (bytes <= 0)
            continue;
        coded.payloads.emplace_back(payload, payload + bytes);
        int16_t speechType = -1;
        const int samples = awsc::DecodePayload(codec, payload, bytes, out, speechType);
        EXPECT_GT(samples, 0) << awsc::LastError(codec);
        if (samples > 0)
            coded.decoded.insert(coded.decoded.end(), out, out + samples);
    }
    return coded;
}

/// Signal-to-noise ratio in dB at the best delay of up to `maxDelay` samples.
double Snr(const Samples& reference, const Samples& decoded, int maxDelay, int* bestDelay = nullptr)
{
    // An empty overlap or silent reference gives a logarithm of zero, minus infinity, which does
    // not beat this start value; the result is then -100 and bestDelay keeps what the caller put
    // in it.
    double best = -100;
    for (int delay = 0; delay <= maxDelay; ++delay) {
        double signal = 0;
        double noise = 0;
        for (size_t i = 0; i + size_t(delay) < decoded.size() && i < reference.size(); ++i) {
            const double s = reference[i];
            const double e = decoded[i + size_t(delay)] - s;
            signal += s * s;
            noise += e * e;
        }
        // The floor of 1 on the noise avoids dividing by zero when the signals are identical.
        const double snr = 10 * std::log10(signal / std::max(noise, 1.0));
        // The strict comparison keeps the shortest delay when two score the same.
        if (snr > best) {
            best = snr;
            if (bestDelay != nullptr)
                *bestDelay = delay;
        }
    }
    return best;
}

struct SpeechCase
{
    int rateHz;
    int codingMode; ///< 0 adaptive, 1 fixed.
    int frameMs;
    int rate;
};

TEST(Awsc, SpeechDecodesCloseToTheInputAndBetterAtHigherRates)
{
    // Rows that differ in bit rate alone supply the comparisons at the end of the test, so
    // removing one also means removing its comparison.
    const SpeechCase cases[] = {
        {16000, 1, 30, 16000}, {16000, 1, 30, 32000}, {16000, 1, 60, 16000}, {16000, 1, 60, 32000},
        {16000, 0, 30, 16000}, {16000, 0, 60, 32000}, {32000, 1, 30, 16000}, {32000, 1, 30, 32000},
        {32000, 1, 30, 56000}, {32000, 0, 30, 20000}, {32000, 0, 30, 48000},
    };
    std::map<int, Samples> speech;
    using Key = std::tuple<int, int, int>; // Sample rate, 100 x coding mode + frame length, bit rate.
    // The middle part of the key packs two values: fixed mode with 60 ms frames is 1 * 100 + 60 =
    // 160, and adaptive mode with 30 ms frames is 30.
    std::map<Key, double> snrAt;
    for (const SpeechCase& c : cases) {
        // Speech is synthesised once per sample rate, so cases compared with each other code
        // identical input.
        if (speech.count(c.rateHz) == 0)
            speech[c.rateHz] = Speech(c.rateHz);
        const Samples& input = speech[c.rateHz];
        AwscInstance codec = MakeCodec(c.rateHz);
        // The mode has to be chosen first: SetFixedRate is refused while the encoder is in
        // adaptive mode.
        ASSERT_EQ(awsc::InitEncoder(codec.get(), static_cast<int16_t>(c.codingMode)), 0);
        awsc::InitDecoder(codec.get());
        const auto frameMs = static_cast<int16_t>(c.frameMs);
        if (c.codingMode == 1)
            ASSERT_EQ(awsc::SetFixedRate(codec.get(), c.rate, frameMs), 0) << awsc::LastError(codec.get());
        else
            ASSERT_EQ(awsc::ConfigureAdaptive(codec.get(), c.rate, frameMs, 1), 0) << awsc::LastError(codec.get());

        const Coded coded = Code(codec.get(), input, c.rateHz);
        // Evaluated left to right: 16000 / 1000 * 30 = 480 samples per frame. A frame is a whole
        // number of 10 ms blocks, so the tail that Code drops cannot change this count.
        const size_t packets = input.size() / size_t(c.rateHz / 1000 * c.frameMs);
        EXPECT_EQ(coded.payloads.size(), packets);
        const size_t limit = c.rateHz == 16000 ? 400 : 600;
        for (const auto& payload : coded.payloads)
            EXPECT_LE(payload.size(), limit);
        int delay = 0;
        // The search covers 400 samples, well past the expected delays. At 16 kHz, 3 ms is 48
        // samples; at 32 kHz it is 96, which leaves 4 of the 100 for the outer split.
        const double snr = Snr(input, coded.decoded, 400, &delay);
        // The two band splits delay the lower band by 3 ms; at 32 kHz the outer split adds its own.
        EXPECT_EQ(delay, c.rateHz == 16000 ? 48 : 100);
        EXPECT_GT(snr, 7.0) << c.rateHz << " " << c.codingMode << " " << c.frameMs << " " << c.rate;
        snrAt[Key(c.rateHz, c.codingMode * 100 + c.frameMs, c.rate)] = snr;
    }
    // Indexing a map with a key that is absent inserts 0.0 instead of failing, so these keys must
    // match rows of the case table exactly. The middle values 130 and 160 are fixed mode with 30
    // and 60 ms frames.
    EXPECT_GT(snrAt[Key(16000, 130, 32000)], snrAt[Key(16000, 130, 16000)] + 1.5);
    EXPECT_GT(snrAt[Key(16000, 160, 32000)], snrAt[Key(16000, 160, 16000)] + 1.5);
    EXPECT_GT(snrAt[Key(32000, 130, 32000)], snrAt[Key(32000, 130, 16000)] + 1.0);
}

/// RMS of the decoded output of payloads on a fresh decoder.
double DecodedLevel(int rateHz, const std::vector<std::vector<uint8_t>>& payloads, bool redundant)
{
    // A new instance for each list keeps decoder history from one kind of payload out of the level
    // measured for another.
    AwscInstance decoder = MakeCodec(rateHz);
    awsc::InitDecoder(decoder.get());
    Samples decoded;
    int16_t out[1920];
    for (const auto& payload : payloads) {
        int16_t speechType = -1;
        const int n =
            redundant
                ? awsc::DecodeRedundantPayload(decoder.get(), payload.data(), int(payload.size()), out, speechType)
                : awsc::DecodePayload(decoder.get(), payload.data(), int(payload.size()), out, speechType);
        EXPECT_GT(n, 0) << awsc::LastError(decoder.get());
        // A failed decode returns a negative count; clamping it to 0 keeps the range valid and
        // appends nothing.
        decoded.insert(decoded.end(), out, out + std::max(n, 0));
    }
    return test::Rms(decoded);
}

TEST(Awsc, RedundantAndRecodedPayloadsDecodeAtTheRightLevel)
{
    for (int rateHz : {16000, 32000}) {
        const Samples input = Speech(rateHz);
        AwscInstance codec = MakeCodec(rateHz);
        ASSERT_EQ(awsc::InitEncoder(codec.get(), 1), 0);
        ASSERT_EQ(awsc::SetFixedRate(codec.get(), rateHz == 16000 ? 32000 : 56000, 30), 0);
        std::vector<std::vector<uint8_t>> normal;
        std::vector<std::vector<uint8_t>> redundant;
        std::vector<std::vector<uint8_t>> recoded;
        uint8_t payload[awsc::kMaxPayloadBytes];
        const int block = rateHz / 100;
        for (size_t start = 0; start + size_t(block) <= input.size(); start += size_t(block)) {
            const int bytes = awsc::EncodeTenMs(codec.get(), input.data() + start, payload);
            ASSERT_GE(bytes, 0);
            if (bytes == 0)
                continue;
            normal.emplace_back(payload, payload + bytes);
            // The redundant and recoded versions are made from what the encoder holds for the
            // frame just finished, so both calls come before the next block is encoded. They write
            // into the same buffer, which is why each result is copied out first.
            const int copy = awsc::RedundantPayload(codec.get(), payload);
            ASSERT_GT(copy, 0) << awsc::LastError(codec.get());
            redundant.emplace_back(payload, payload + copy);
            const int lower = awsc::RecodeStored(codec.get(), 0, 0, 20000, payload, 0);
            ASSERT_GT(lower, 0);
            recoded.emplace_back(payload, payload + lower);
        }
        auto bytes = [](const std::vector<std::vector<uint8_t>>& payloads) {
            size_t sum = 0;
            for (const auto& p : payloads)
                sum += p.size();
            return sum;
        };
        // The totals over the whole utterance are compared, so a single redundant packet may still
        // exceed three quarters of its normal one.
        EXPECT_LT(bytes(redundant), bytes(normal) * 3 / 4) << "a redundant copy is coded at a lower level";
        EXPECT_LT(bytes(recoded), bytes(normal));
        const double level = DecodedLevel(rateHz, normal, false);
        const double redundantLevel = DecodedLevel(rateHz, redundant, true);
        const double recodedLevel = DecodedLevel(rateHz, recoded, false);
        // The normal level is checked against the input first because it is the reference for the
        // next two checks. Their 3 dB tolerance allows a ratio of about 0.71 to 1.41, so output at
        // half or double scale, 6 dB off, fails.
        EXPECT_GT(level, 0.5 * test::Rms(input));
        EXPECT_NEAR(20 * std::log10(redundantLevel / level), 0, 3.0) << rateHz;
        EXPECT_NEAR(20 * std::log10(recodedLevel / level), 0, 3.0) << rateHz;
    }
}

TEST(Awsc, RandomAndCutPayloadsAreRefusedOrDecodeWithoutReadingOutside)
{
    const Samples input = Speech(32000);
    AwscInstance codec = MakeCodec(32000);
    ASSERT_EQ(awsc::InitEncoder(codec.get(), 1), 0);
    ASSERT_EQ(awsc::SetFixedRate(codec.get(), 56000, 30), 0);
    awsc::InitDecoder(codec.get());
    // One second at 32 kHz gives 33 whole 30 ms frames. The synthesised speech must last at least
    // that long, or the end iterator would lie beyond the input.
    const Coded coded = Code(codec.get(), Samples(input.begin(), input.begin() + 32000), 32000);
    ASSERT_FALSE(coded.payloads.empty());

    // The fixed seed repeats the same damage on every run, so a failing round can be reproduced.
    std::mt19937 random(31);
    int16_t out[1920];
    int decodedCount = 0;
    for (int round = 0; round < 1500; ++round) {
        std::vector<uint8_t> payload = coded.payloads[random() % coded.payloads.size()];
        // The 1500 rounds split evenly: 500 cut payloads, 500 with up to four flipped bits, and
        // 500 of pure random bytes. Each length is at least 1; the empty payload is tested
        // separately below. The decoder is not reset between rounds, so it also has to cope with
        // state left by earlier damage.
        switch (round % 3) {
        case 0:
            payload.resize(1 + random() % payload.size());
            break;
        case 1:
            for (int flips = 0; flips < 4; ++flips)
                payload[random() % payload.size()] ^= static_cast<uint8_t>(1 << (random() % 8));
            break;
        default:
            payload.resize(1 + random() % 700);
            for (uint8_t& byte : payload)
                byte = static_cast<uint8_t>(random());
        }
        int16_t speechType = 0;
        const int n = awsc::DecodePayload(codec.get(), payload.data(), int(payload.size()), out, speechType);
        // Damage can change the frame length that is read, so a round may succeed with a length
        // other than the encoded 960. Each accepted count fits in the output buffer.
        EXPECT_TRUE(n == -1 || n == 480 || n == 960 || n == 1920) << n;
        decodedCount += n > 0;
    }
    // Without this check, a decoder that refused everything would pass the loop.
    EXPECT_GT(decodedCount, 0);
    int16_t speechType = 0;
    // The data pointer is valid, so the zero length is what causes the refusal.
    EXPECT_EQ(awsc::DecodePayload(codec.get(), out == nullptr ? nullptr : coded.payloads[0].data(), 0, out, speechType),
              -1);
    EXPECT_EQ(awsc::LastError(codec.get()), awsc::kEmptyPayload);
}

TEST(Awsc, WalksAppendicesAndTreatsABadCheckAsASilentUpperBand)
{
    const Samples input = Speech(32000);
    AwscInstance codec = MakeCodec(32000);
    ASSERT_EQ(awsc::InitEncoder(codec.get(), 1), 0);
    ASSERT_EQ(awsc::SetFixedRate(codec.get(), 56000, 30), 0);
    awsc::InitDecoder(codec.get());
    Coded coded = Code(codec.get(), Samples(input.begin(), input.begin() + 48000), 32000);
    // A payload with an upper band: the lower band's stream ends before the payload does.
    std::vector<uint8_t> payload = coded.payloads.back();
    int16_t out[1920];
    int16_t speechType = 0;
    ASSERT_EQ(awsc::DecodePayload(codec.get(), payload.data(), int(payload.size()), out, speechType), 960);

    std::vector<uint8_t> badCheck = payload;
    // Inverting the last byte spoils the end of the upper band's data. The decode must still
    // return a full 30 ms, 960 samples, rather than -1, so a failed check does not cost the whole
    // frame.
    badCheck.back() ^= 0xFF;
    EXPECT_EQ(awsc::DecodePayload(codec.get(), badCheck.data(), int(badCheck.size()), out, speechType), 960);

    // Eleven one-byte appendices after a lower band alone.
    AwscInstance narrow = MakeCodec(16000);
    ASSERT_EQ(awsc::InitEncoder(narrow.get(), 1), 0);
    ASSERT_EQ(awsc::SetFixedRate(narrow.get(), 32000, 30), 0);
    awsc::InitDecoder(narrow.get());
    const Coded lowerOnly = Code(narrow.get(), Speech(16000), 16000);
    // Index 10 needs at least eleven payloads, about a third of a second of speech.
    std::vector<uint8_t> chained = lowerOnly.payloads[10];
    // Each appended 1 is a complete appendix whose length counts its own byte. Ten of them are
    // still accepted, giving 480 samples (30 ms at 16 kHz); the eleventh, added below, turns the
    // same payload into an undecodable one.
    for (int i = 0; i < 10; ++i)
        chained.push_back(1);
    EXPECT_EQ(awsc::DecodePayload(narrow.get(), chained.data(), int(chained.size()), out, speechType), 480);
    chained.push_back(1);
    EXPECT_EQ(awsc::DecodePayload(narrow.get(), chained.data(), int(chained.size()), out, speechType), -1);
    EXPECT_EQ(awsc::LastError(narrow.get()), awsc::kUndecodablePayload);
    // This starts again from the unextended payload, so the zero length byte is the one reason for
    // refusal.
    std::vector<uint8_t> zero = lowerOnly.payloads[10];
    zero.push_back(0);
    EXPECT_EQ(awsc::DecodePayload(narrow.get(), zero.data(), int(zero.size()), out, speechType), -1);
}

TEST(Awsc, HarshInputStaysWithinThePayloadLimit)
{
    std::mt19937 random(17);
    for (int rateHz : {16000, 32000}) {
        Samples noise(size_t(rateHz) * 2);
        // The cast keeps the low 16 bits, which spreads the noise over the full sample range.
        for (int16_t& sample : noise)
            sample = static_cast<int16_t>(random());
        Samples square(size_t(rateHz) * 2);
        // Forty samples high and forty low make an 80-sample period: 200 Hz at 16 kHz and 400 Hz
        // at 32 kHz, at full scale in both directions.
        for (size_t i = 0; i < square.size(); ++i)
            square[i] = (i / 40) % 2 == 0 ? 32767 : -32768;
        for (const Samples* input : {&noise, &square}) {
            for (int mode : {0, 1}) {
                AwscInstance codec = MakeCodec(rateHz);
                ASSERT_EQ(awsc::InitEncoder(codec.get(), static_cast<int16_t>(mode)), 0);
                awsc::InitDecoder(codec.get());
                // Adaptive mode runs with the settings InitEncoder leaves, since SetFixedRate
                // would be refused there.
                if (mode == 1) {
                    ASSERT_EQ(awsc::SetFixedRate(codec.get(), 10000, 30), 0);
                }
                // 120 bytes is the smallest limit accepted, as the settings test shows. Over 30 ms
                // it equals 32000 bit/s, far above the 10000 set for fixed mode, so the limit
                // matters when a hard signal overshoots its target.
                ASSERT_EQ(awsc::LimitPayloadBytes(codec.get(), 120), 0);
                const Coded coded = Code(codec.get(), *input, rateHz);
                EXPECT_FALSE(coded.payloads.empty());
                for (const auto& payload : coded.payloads)
                    EXPECT_LE(payload.size(), 120u);
            }
        }
    }
}

TEST(Awsc, SettingsFollowTheirLimits)
{
    awsc::Instance* raw = nullptr;
    ASSERT_EQ(awsc::Create(&raw), 0);
    // The smart pointer owns the instance, while raw stays usable for calls and for reading its
    // fields directly.
    AwscInstance codec(raw);
    EXPECT_EQ(awsc::SetFixedRate(raw, 32000, 30), -1) << "adaptive until initialised";
    EXPECT_EQ(awsc::LastError(raw), awsc::kWrongRateMode);
    EXPECT_EQ(awsc::SetEncoderSampleRate(raw, 48000), -1);
    EXPECT_EQ(awsc::LastError(raw), awsc::kBadSampleRate);
    ASSERT_EQ(awsc::InitEncoder(raw, 1), 0);
    // A limit out of range returns -1 yet still takes effect at the nearest bound: 100 is stored
    // as 120.
    EXPECT_EQ(awsc::LimitPayloadBytes(raw, 100), -1);
    EXPECT_EQ(raw->maxPayloadBytes, 120);
    EXPECT_EQ(awsc::LimitPayloadBytes(raw, 300), 0);
    EXPECT_EQ(raw->maxPayloadBytes, 300);
    // The rate limit is stored as bytes per 30 ms: 40000 * 0.030 / 8 = 150. By the same sum 60000
    // would be 225, so it is reported as an error and held at 200.
    EXPECT_EQ(awsc::LimitSendRate(raw, 60000), -1);
    EXPECT_EQ(raw->maxRateBytes, 200);
    EXPECT_EQ(awsc::LimitSendRate(raw, 40000), 0);
    EXPECT_EQ(raw->maxRateBytes, 150);
    for (auto [fixed, reported] :
         {std::pair{35000, 32000}, {47000, 45000}, {60000, 56000}, {40000, 40000}, {32000, 32000}}) {
        // Writing the field directly bypasses the checks in SetFixedRate, so rates between the
        // reported steps can be tried. They are reported as a lower step, for example 47000 as
        // 45000, while 40000 and 32000 come back unchanged.
        raw->fixedRate = fixed;
        int32_t rate = 0;
        awsc::CurrentSendRate(raw, rate);
        EXPECT_EQ(rate, reported);
    }
    int16_t out[1920];
    EXPECT_EQ(awsc::SetDecoderSampleRate(raw, 32000), 0);
    // Five frames are requested but 1920 samples come back, two 30 ms frames at 32 kHz. The cap
    // matters to callers, because five full frames would be 4800 samples and overrun this buffer.
    EXPECT_EQ(awsc::ConcealLostFrames(raw, out, 5), 1920);
    const uint8_t nine[9] = {};
    // The same call is made before and after InitDecoder. The first error shows that the
    // initialisation check comes before the packet is examined; the second shows that nine bytes
    // still count as empty.
    EXPECT_EQ(awsc::NoteIncomingPacket(raw, nine, 9, 1, 0, 0), -1);
    EXPECT_EQ(awsc::LastError(raw), awsc::kDecoderNotInitialised);
    awsc::InitDecoder(raw);
    EXPECT_EQ(awsc::NoteIncomingPacket(raw, nine, 9, 1, 0, 0), -1);
    EXPECT_EQ(awsc::LastError(raw), awsc::kEmptyPayload);
}

} // namespace
} // namespace ztav
