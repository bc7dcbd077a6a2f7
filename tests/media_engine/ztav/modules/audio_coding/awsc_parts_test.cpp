/*
 * Checks the building blocks of the codec one by one, then the codec behind the coding module.
 * Most of the part tests are round trips: values are coded into a bitstream, the stream is
 * finished and rewound, and the decoder must read the fields in the order they were written. Since
 * the encoders replace their input by the quantised values, decoded results are compared with what
 * the encoder kept, not with the original input. The signal tests pair each transform or filter
 * with its inverse, and the module tests feed 10 ms frames and examine the recorded packets.
 */
#include "media_engine/ztav/common_audio/signal_processing.h"
#include "media_engine/ztav/modules/audio_coding/audio_coding_module.h"
#include "media_engine/ztav/modules/audio_coding/awsc/bandwidth_estimator.h"
#include "media_engine/ztav/modules/audio_coding/awsc/bitstream.h"
#include "media_engine/ztav/modules/audio_coding/awsc/filterbank.h"
#include "media_engine/ztav/modules/audio_coding/awsc/instance.h"
#include "media_engine/ztav/modules/audio_coding/awsc/lar.h"
#include "media_engine/ztav/modules/audio_coding/awsc/lower_band_codec.h"
#include "media_engine/ztav/modules/audio_coding/awsc/lower_lpc_coding.h"
#include "media_engine/ztav/modules/audio_coding/awsc/lpc_analysis.h"
#include "media_engine/ztav/modules/audio_coding/awsc/payload_fields.h"
#include "media_engine/ztav/modules/audio_coding/awsc/pitch_analysis.h"
#include "media_engine/ztav/modules/audio_coding/awsc/transform.h"
#include "media_engine/ztav/modules/audio_coding/awsc/upper_band_codec.h"
#include "media_engine/ztav/modules/audio_coding/awsc/upper_lpc_coding.h"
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

// Builds a cumulative table with one entry more than there are symbols, starting at 0 and ending
// at 65535. Symbol i owns the interval between entries i and i + 1.
std::vector<uint16_t> RandomTable(std::mt19937& random, int symbols)
{
    std::vector<uint16_t> table{0};
    std::vector<int> steps(static_cast<size_t>(symbols));
    int total = 0;
    for (int& step : steps)
        total += step = 1 + int(random() % 1000);
    int acc = 0;
    for (int i = 0; i < symbols; ++i) {
        acc += steps[static_cast<size_t>(i)];
        // The last entry is set outright, so that rounding cannot leave it short of 65535. Steps
        // of 1 and 3, for example, give 0, 16383 and 65535. The product needs 64 bits because it
        // can pass the range of an int.
        table.push_back(static_cast<uint16_t>(i + 1 == symbols ? 65535 : int64_t(acc) * 65535 / total));
    }
    return table;
}

TEST(AwscBitstream, SymbolsAndLogisticValuesComeBackAsTheyWereCoded)
{
    std::mt19937 random(5);
    for (int round = 0; round < 20; ++round) {
        std::vector<std::vector<uint16_t>> tables;
        std::vector<int> symbols;
        for (int i = 0; i < 60; ++i) {
            tables.push_back(RandomTable(random, 2 + int(random() % 30)));
            symbols.push_back(int(random() % (tables.back().size() - 1)));
        }
        // The pointers refer to the tables' own storage, so they are taken only after the last
        // table was added.
        std::vector<const uint16_t*> pointers;
        std::vector<uint16_t> starts;
        for (const auto& t : tables) {
            pointers.push_back(t.data());
            // The decoder starts its search at the middle entry of each table.
            starts.push_back(static_cast<uint16_t>((t.size() - 1) / 2));
        }
        std::vector<int16_t> values(64);
        for (int16_t& v : values)
            v = static_cast<int16_t>((int(random() % 9) - 4) * 128);
        // One envelope entry serves four values, hence 16 for 64.
        const std::vector<uint16_t> envelope(16, 3000);

        Bitstream stream;
        ResetBitstream(stream);
        EncodeSymbols(stream, symbols.data(), pointers.data(), int(symbols.size()));
        // The encoder takes a pointer it may write through, so it gets a copy, and the decoded
        // values are compared with that copy.
        std::vector<int16_t> coded = values;
        ASSERT_EQ(EncodeLogistic(stream, coded.data(), envelope.data(), int(coded.size()), false), 0);
        const int length = FinishBitstream(stream);
        // Finishing the stream adds one byte while the range is still wide, and two once it is
        // below 0x2000000.
        EXPECT_EQ(length, int(stream.index) + (stream.range >= 0x2000000 ? 1 : 2));

        // Resetting the copy rewinds its position but leaves the coded bytes in place, so the same
        // data can be read from the start.
        Bitstream reader = stream;
        ResetBitstream(reader);
        std::vector<int> decoded(symbols.size());
        ASSERT_GE(DecodeSymbolsStep(reader, pointers.data(), starts.data(), decoded.data(), int(decoded.size())), 0);
        // The symbols must be read before the logistic values, in the order they were written,
        // because the decoder state carries on from one to the other.
        EXPECT_EQ(decoded, symbols);
        const std::vector<int16_t> noDither(values.size(), 0);
        std::vector<int16_t> out(values.size());
        const int used = DecodeLogistic(reader, envelope.data(), noDither.data(), int(out.size()), false, out.data());
        EXPECT_EQ(used, length);
        EXPECT_EQ(out, coded);
    }
}

TEST(AwscBitstream, AnOverlongStreamKeepsItsCarriesWithinItsBytes)
{
    // Rare symbols cost about 15 bits each: the stream runs far past its 600 bytes, which the band coders then refuse.
    struct Guarded
    {
        Bitstream stream;
        uint8_t after[2048];
    };
    auto guarded = std::make_unique<Guarded>();
    std::fill(std::begin(guarded->after), std::end(guarded->after), uint8_t{0xA5});
    ResetBitstream(guarded->stream);
    // Symbols 0 and 2 each own a single step out of 65535, which makes them as expensive as
    // possible. A thousand of them need close to 2000 bytes.
    const uint16_t table[4] = {0, 1, 65534, 65535};
    std::mt19937 random(3);
    for (int i = 0; i < 1000; ++i)
        EncodeSymbol(guarded->stream, random() % 2 == 0 ? 0 : 2, table);
    // The index goes on counting past the capacity, which is how an overlong stream is recognised.
    // The finished length, in contrast, is held to the capacity.
    EXPECT_GT(guarded->stream.index, uint32_t(Bitstream::kCapacity));
    EXPECT_TRUE(std::all_of(std::begin(guarded->after), std::end(guarded->after), [](uint8_t b) { return b == 0xA5; }));
    EXPECT_EQ(FinishBitstream(guarded->stream), Bitstream::kCapacity);
}

TEST(AwscBitstream, RefusesStreamsThatDoNotFitTheModel)
{
    // Zero-initialised and deliberately not reset, which the decoder must report instead of
    // decoding.
    Bitstream never{};
    int symbol = 0;
    const uint16_t table[3] = {0, 65535, 65535};
    const uint16_t* pointer = table;
    const uint16_t start = 1;
    EXPECT_EQ(DecodeSymbolsStep(never, &pointer, &start, &symbol, 1), kNeverReset);

    Bitstream ones;
    std::fill(std::begin(ones.stream), std::end(ones.stream), uint8_t{0xFF});
    ResetBitstream(ones);
    // A table with a single symbol and a stream of ones: the search runs past the last entry and
    // must stop with an error.
    const uint16_t top[2] = {0, 65535};
    const uint16_t* topPointer = top;
    EXPECT_EQ(DecodeSymbolsStep(ones, &topPointer, &start, &symbol, 1), kOutsideTable);

    // Under a tiny envelope no boundary reaches a code value at either end of the interval: the search gives up
    // where the coded values end instead of running on.
    const uint16_t tiny[1] = {1};
    const int16_t noDither[1] = {0};
    int16_t value = 0;
    for (uint8_t fill : {uint8_t{0xFF}, uint8_t{0x00}}) {
        Bitstream hostile;
        std::fill(std::begin(hostile.stream), std::end(hostile.stream), fill);
        ResetBitstream(hostile);
        EXPECT_EQ(DecodeLogistic(hostile, tiny, noDither, 1, false, &value), kCorruptLogistic) << int(fill);
    }
    // An envelope of 0 leaves no room for any value, not even 0.
    const uint16_t closed[1] = {0};
    // Positive and negative values are tried along with 0, since each has an interval of its own
    // to be found empty.
    for (int16_t coded : {int16_t{0}, int16_t{640}, int16_t{-640}}) {
        Bitstream stream;
        ResetBitstream(stream);
        EXPECT_EQ(EncodeLogistic(stream, &coded, closed, 1, false), kLogisticOverflow);
    }
}

TEST(AwscBitstream, ARestoredMarkUndoesCarriesIntoTheBytesBeforeIt)
{
    // Two-symbol tables with random splits drive the interval's low end up and down, so that now and then a carry
    // after the mark runs back through a row of 0xFF bytes that were written before it.
    std::mt19937 random(7);
    // A carry that runs back over the mark is rare, so it takes many short streams to meet it.
    for (int round = 0; round < 150000; ++round) {
        // The split lies between 1 and 65534, so both symbols keep a non-empty interval.
        const uint16_t table[3] = {0, static_cast<uint16_t>(1 + random() % 65534), 65535};
        Bitstream stream;
        ResetBitstream(stream);
        const int before = 1 + int(random() % 30);
        for (int i = 0; i < before; ++i)
            EncodeSymbol(stream, int(random() % 2), table);
        // A full copy serves as the reference, because the mark alone cannot show which bytes were
        // changed later.
        const Bitstream marked = stream;
        const BitstreamMark mark = MarkBitstream(stream);
        for (int i = 0; i < 30; ++i)
            EncodeSymbol(stream, int(random() % 2), table);
        RestoreBitstream(stream, mark);
        ASSERT_EQ(stream.index, marked.index);
        ASSERT_EQ(stream.value, marked.value);
        ASSERT_EQ(stream.range, marked.range);
        // Only the bytes before the index are compared. Those after it are leftovers of the undone
        // symbols, which the next ones overwrite.
        ASSERT_TRUE(std::equal(marked.stream, marked.stream + marked.index, stream.stream)) << "round " << round;
    }
}

TEST(AwscFields, CrcPitchAndRateSplitFollowTheirDefinitions)
{
    const char check[] = "123456789";
    uint32_t crc = 0;
    // The length of 9 leaves out the terminating zero of the string.
    ASSERT_EQ(Crc32(reinterpret_cast<const uint8_t*>(check), 9, crc), 0);
    EXPECT_EQ(crc, 0xFC891918u);
    EXPECT_EQ(Crc32(nullptr, 3, crc), -1);

    Bitstream stream;
    ResetBitstream(stream);
    int16_t gains[4] = {1843, 1843, 1843, 1843};
    // The gains are coded first because the lags are coded with them as input. The decoder has to
    // keep the same order.
    EncodePitchGains(gains, stream, nullptr, 0);
    double lags[4] = {30, 31, 90, 200};
    EncodePitchLags(lags, gains, stream, nullptr, 0);
    FinishBitstream(stream);
    // Rewinds the finished stream in place for reading.
    ResetBitstream(stream);
    int16_t decodedGains[4];
    double decodedLags[4];
    ASSERT_EQ(DecodePitchGains(stream, decodedGains), 0);
    ASSERT_EQ(DecodePitchLags(stream, decodedGains, decodedLags), 0);
    for (int k = 0; k < 4; ++k) {
        // The encoder may have replaced gains and lags by their quantised values, so these are
        // what the decoder must return exactly.
        EXPECT_EQ(decodedGains[k], gains[k]);
        EXPECT_GE(gains[k], 0);
        EXPECT_LE(gains[k], 1843);
        EXPECT_DOUBLE_EQ(decodedLags[k], lags[k]);
    }

    struct Split
    {
        int bottleneck;
        double lower;
        double upper;
        int bandwidth;
    };
    // The cases cover each bandwidth and the last rate before 16 kHz. The two shares need not add
    // up to the bottleneck: 38000 gives 29000 and 25000.
    for (const Split& s : {Split{30000, 30000, 0, 8}, Split{38000, 29000, 25000, 12}, Split{49999, 32000, 32000, 12},
                           Split{56000, 32000, 31999, 16}}) {
        double lower = -1;
        double upper = -1;
        int bandwidth = -1;
        ASSERT_EQ(SplitRateBetweenBands(s.bottleneck, lower, upper, bandwidth), 0);
        EXPECT_EQ(lower, s.lower) << s.bottleneck;
        EXPECT_EQ(upper, s.upper) << s.bottleneck;
        EXPECT_EQ(bandwidth, s.bandwidth);
    }
    // One above the highest rate is refused, and the outputs keep what they held.
    double untouched = 7;
    int bandwidth = 0;
    EXPECT_EQ(SplitRateBetweenBands(56001, untouched, untouched, bandwidth), -1);
    EXPECT_EQ(untouched, 7);
}

/// A stable predictor of `order` coefficients, from log-area ratios that shrink with the order as speech's do.
void RandomPredictor(std::mt19937& random, int order, double* a)
{
    // Any finite log-area ratio maps to a reflection coefficient between -1 and 1, which is what
    // makes the predictor stable whatever is drawn. The bound falls from 2.5 for the first ratio
    // to 1.25 for the second, and so on.
    std::uniform_real_distribution<double> spread(-2.5, 2.5);
    // Sized for the lower band's order, so `order` must not be larger than that.
    double lar[kLowerOrder];
    for (int i = 0; i < order; ++i)
        lar[i] = spread(random) / (1 + i);
    LarToPolynomial(lar, order, a);
}

TEST(AwscLpc, LowerBandModelsDecodeToWhatTheEncoderKept)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> logGain(-2.0, 2.0);
    for (int round = 0; round < 20; ++round) {
        // The last rounds are far too loud for the gain quantiser, whose indices then stop at their limits.
        const bool loud = round >= 18;
        // Each subframe has one record per model: the gain first, then the predictor coefficients.
        // The predictors are therefore written from the second element on.
        double low[kLpcSubFrames * kLowerRecord];
        double high[kLpcSubFrames * kHigherRecord];
        for (int s = 0; s < kLpcSubFrames; ++s) {
            low[s * kLowerRecord] = std::exp(loud ? 40.0 : -6.87 + logGain(random));
            high[s * kHigherRecord] = std::exp(loud ? 40.0 : -5.36 + logGain(random));
            RandomPredictor(random, kLowerOrder, low + s * kLowerRecord + 1);
            RandomPredictor(random, kHigherOrder, high + s * kHigherRecord + 1);
        }
        auto stored = std::make_unique<LowerBandStoredFrame>();
        Bitstream stream;
        ResetBitstream(stream);
        // The shape goes into the stream before the gains. Both calls write the quantised values
        // back into `low` and `high`.
        EncodeLowerLpcShape(low, high, stream, stored.get(), 1);
        EncodeLowerLpcGains(low, high, stream, stored.get(), 1);
        FinishBitstream(stream);

        Bitstream reader = stream;
        ResetBitstream(reader);
        double decodedLow[kLpcSubFrames * kLowerRecord];
        double decodedHigh[kLpcSubFrames * kHigherRecord];
        ASSERT_EQ(DecodeLowerLpc(reader, decodedLow, decodedHigh), 0);
        // Exact equality is required, not closeness: encoder and decoder must filter with
        // identical coefficients, or their states drift apart.
        EXPECT_TRUE(std::equal(std::begin(low), std::end(low), decodedLow)) << "round " << round;
        EXPECT_TRUE(std::equal(std::begin(high), std::end(high), decodedHigh)) << "round " << round;
        // The stored frame keeps the quantised shape for coding it again; its gains are the band coder's.
        for (int s = 0; s < kLpcSubFrames; ++s)
            EXPECT_TRUE(std::equal(low + s * kLowerRecord + 1, low + (s + 1) * kLowerRecord,
                                   stored->lowerPolynomials[1] + s * kLowerRecord + 1));
        EXPECT_TRUE(std::all_of(stored->lpcShapeIndex[1], stored->lpcShapeIndex[1] + 9, [](int i) { return i == 0; }));
        if (loud) {
            // With an input gain of exp(40) the last of the frame's gain indices must stop at its
            // upper limit, 138.
            EXPECT_EQ(stored->lpcGainIndex[1][11], 138);
        }
    }
}

TEST(AwscLpc, UpperBandModelsDecodeToWhatTheEncoderKept)
{
    std::mt19937 random(12);
    std::uniform_real_distribution<double> logGain(-5.0, -1.0);
    for (const int mode : {12, 16}) {
        // The 12 kHz mode codes two predictor vectors that are expanded to six polynomials with
        // one set of gains. The 16 kHz mode codes four that become thirteen, with two sets.
        const int vectors = mode == 12 ? 2 : 4;
        const int polynomials = mode == 12 ? 6 : 13;
        const int sets = mode == 12 ? 1 : 2;
        for (int round = 0; round < 10; ++round) {
            double analysis[16];
            for (int v = 0; v < vectors; ++v)
                RandomPredictor(random, kUpperOrder, analysis + v * kUpperOrder);
            auto stored = std::make_unique<UpperBandStoredFrame>();
            Bitstream stream;
            ResetBitstream(stream);
            // Sized for the larger mode, and only the first `polynomials` records are compared.
            double encoded[13 * kUpperRecord];
            ASSERT_EQ(EncodeUpperLpcShape(analysis, mode, stream, stored.get(), encoded), 0);
            double gains[2][kUpperGainsPerSet];
            for (auto& set : gains)
                for (double& gain : set)
                    gain = std::exp(logGain(random));
            // Gains beyond either end of the quantiser come back at its limits.
            gains[0][0] = 1e12;
            gains[0][5] = 1e-12;
            for (int set = 0; set < sets; ++set)
                EncodeUpperLpcGains(gains[set], stream, stored.get(), set);
            FinishBitstream(stream);

            Bitstream reader = stream;
            ResetBitstream(reader);
            double decoded[13 * kUpperRecord];
            ASSERT_EQ(DecodeUpperLpc(reader, decoded, mode), 0);
            for (int p = 0; p < polynomials; ++p)
                for (int q = 1; q < kUpperRecord; ++q)
                    EXPECT_EQ(decoded[p * kUpperRecord + q], encoded[p * kUpperRecord + q]) << mode << " " << p;
            // At 16 kHz the first polynomial belongs to neither gain set, so the sets start at the
            // second one. Gain 0 of set 1 is found at record 1 + kUpperGainsPerSet.
            const int first = mode == 16 ? 1 : 0;
            for (int set = 0; set < sets; ++set)
                for (int i = 0; i < kUpperGainsPerSet; ++i)
                    EXPECT_EQ(decoded[(first + set * kUpperGainsPerSet + i) * kUpperRecord], gains[set][i]);
        }
    }
    double unused[13 * kUpperRecord];
    double analysis[16] = {};
    Bitstream stream;
    ResetBitstream(stream);
    // A mode other than 12 or 16 is refused by encoder and decoder alike.
    EXPECT_EQ(EncodeUpperLpcShape(analysis, 14, stream, nullptr, unused), -1);
    EXPECT_EQ(DecodeUpperLpc(stream, unused, 14), -1);
}

TEST(AwscSignal, TransformsAndRecursionsUndoEachOther)
{
    RotationTables tables;
    BuildRotationTables(tables);
    FftWork work{};
    std::mt19937 random(9);
    // Small enough that no value of the spectrum passes 16 bits.
    std::uniform_real_distribution<double> uniform(-50, 50);
    double x1[kTransformLength];
    double x2[kTransformLength];
    for (int k = 0; k < kTransformLength; ++k) {
        x1[k] = uniform(random);
        x2[k] = uniform(random);
    }
    int16_t real[kTransformLength];
    int16_t imag[kTransformLength];
    // Both signals go through one call and come back as 16-bit spectra with 7 fractional bits.
    TimeToSpectrum(tables, x1, x2, real, imag, work);
    double r[kTransformLength];
    double i[kTransformLength];
    for (int k = 0; k < kTransformLength; ++k) {
        // Removes the scale of 128. Rounding to 1/128 is the main loss here, and the tolerance of
        // 0.05 below allows for its sum over the inverse transform.
        r[k] = real[k] / 128.0;
        i[k] = imag[k] / 128.0;
    }
    double y1[kTransformLength];
    double y2[kTransformLength];
    SpectrumToTime(tables, r, i, y1, y2, work);
    for (int k = 0; k < kTransformLength; ++k) {
        EXPECT_NEAR(y1[k], x1[k], 0.05);
        EXPECT_NEAR(y2[k], x2[k], 0.05);
    }
    // A transform of length zero has to be refused with -1.
    int zero = 0;
    EXPECT_EQ(ComplexDft(1, &zero, r, i, 1, 1, work), -1);

    const double correlation[3] = {1, 0.5, 0};
    double a[3];
    double k[2];
    // By hand: the first step gives a reflection of -0.5 and an error of 0.75. The second gives
    // 0.25 / 0.75 = 1/3, so a[1] becomes -0.5 - 0.5 / 3 = -2/3 and the error 0.75 * (1 - 1/9) =
    // 2/3.
    EXPECT_NEAR(LevinsonDurbin(a, k, correlation, 2), 2.0 / 3, 1e-12);
    EXPECT_NEAR(a[1], -2.0 / 3, 1e-12);
    EXPECT_NEAR(a[2], 1.0 / 3, 1e-12);

    // The fixed-point recursions agree with the floating-point ones.
    const int32_t fixedCorrelation[3] = {1 << 20, 1 << 19, 0};
    int16_t reflection[2];
    sp::Schur(fixedCorrelation, 2, reflection);
    // Reflection coefficients carry 15 fractional bits, and the predictor below carries 12, hence
    // the divisors 32768 and 4096.
    EXPECT_NEAR(reflection[0] / 32768.0, -0.5, 1e-3);
    EXPECT_NEAR(reflection[1] / 32768.0, 1.0 / 3, 1e-3);
    int16_t predictor[3];
    sp::StepUp(reflection, 2, predictor);
    EXPECT_NEAR(predictor[1] / 4096.0, -2.0 / 3, 2e-3);
    EXPECT_NEAR(predictor[2] / 4096.0, 1.0 / 3, 2e-3);
}

TEST(AwscSignal, FiltersKeepTheirEdgeCases)
{
    // Silence after a reset stays silence, and the states stay at zero.
    AnalysisBankState bank;
    ResetAnalysisBank(bank);
    const float silence[kFrameSamples] = {};
    float low[kHalfBandSamples];
    float high[kHalfBandSamples];
    double lowAhead[kHalfBandSamples];
    double highAhead[kHalfBandSamples];
    SplitBands(silence, low, high, lowAhead, highAhead, bank);
    EXPECT_TRUE(std::all_of(low, low + kHalfBandSamples, [](float v) { return v == 0; }));
    EXPECT_TRUE(std::all_of(highAhead, highAhead + kHalfBandSamples, [](double v) { return v == 0; }));
    AnalysisBankState zero;
    ResetAnalysisBank(zero);
    // Comparing bytes is stricter than comparing values: a negative zero left in the state would
    // fail as well.
    EXPECT_EQ(std::memcmp(&bank, &zero, sizeof bank), 0);

    // An all-pole filter whose a[0] is close to 1 does not scale; one of 2 halves first.
    for (auto [a0, expected] : {std::pair{1.00005, 4.0 - 0.5 * 3}, {2.0, 0.5 * 4.0 - 0.5 * 0.5 * 3}}) {
        double x[2] = {3, 4}; // One sample of history, then the sample filtered.
        const double a[2] = {a0, 0.5};
        // The filter works in place and reads its history just before the pointer it is given, so
        // the call starts at the second element.
        PoleFilter(x + 1, a, 1, 1);
        EXPECT_DOUBLE_EQ(x[1], expected) << a0;
    }

    // Two values decimate to one, and the last is kept for the next block.
    double decimator[5] = {};
    const double pair[2] = {1, 2};
    double half = 0;
    // The output is 1 * 0.0347 * 0.3826, about 0.0133. The second value, 2, does not contribute to
    // it yet.
    HalveRate(pair, decimator, 2, &half);
    EXPECT_NEAR(half, 0.0347 * 0.3826, 1e-7) << "the first value runs through branch A alone";
    EXPECT_EQ(decimator[4], 2);

    // The synthesis lattice undoes the analysis lattice with the same records.
    double records[kLpcSubFrames * kLowerRecord];
    std::mt19937 random(2);
    std::uniform_real_distribution<double> small(-0.3, 0.3);
    for (int s = 0; s < kLpcSubFrames; ++s) {
        // The correlation of a coloured noise, so that each predictor is stable.
        double colored[kHalfBandSamples];
        double last = 0;
        for (double& v : colored)
            v = last = 0.7 * last + small(random);
        double r[kLowerOrder + 1];
        Autocorrelate(r, colored, kHalfBandSamples, kLowerOrder);
        double a[kLowerOrder + 1];
        double k[kLowerOrder];
        LevinsonDurbin(a, k, r, kLowerOrder);
        // A different gain in each subframe, so that using the record of the wrong subframe would
        // show in the result.
        records[s * kLowerRecord] = 0.5 + s;
        // The leading 1 of the polynomial is left out, since the record keeps its gain in that
        // place.
        std::copy(a + 1, a + 1 + kLowerOrder, records + s * kLowerRecord + 1);
    }
    float input[kHalfBandSamples];
    for (float& v : input)
        v = float(1000 * small(random));
    LpcState analysis;
    ResetLpcState(analysis);
    double white[kHalfBandSamples];
    LatticeAnalysis(kLowerOrder, analysis.analysisLowF, analysis.analysisLowG, input, records, white);
    // The synthesis starts from a reset state of its own. The two filters cancel only if both
    // begin with empty history and use the same records.
    LpcState synthesis;
    ResetLpcState(synthesis);
    float restored[kHalfBandSamples];
    LatticeSynthesis(kLowerOrder, synthesis.synthesisLowF, synthesis.synthesisLowG, white, records, restored);
    // The input reaches about 300, so the tolerance is small against the signal and only covers
    // the rounding to float.
    for (int n = 0; n < kHalfBandSamples; ++n)
        EXPECT_NEAR(restored[n], input[n], 0.05) << n;
}

TEST(AwscSignal, PitchAnalysisStaysWithinItsRanges)
{
    PitchAnalysisState state;
    ResetPitchAnalysis(state);
    const double zeros[kPitchFrame] = {};
    double lags[4];
    EstimatePitchLags(zeros, state, lags, 50, 0);
    for (double lag : lags)
        EXPECT_EQ(lag, 20) << "no peak: the first surface point, clamped";

    // A voiced sound with a period of 57 samples at 8 kHz, then noise.
    ResetPitchAnalysis(state);
    std::mt19937 random(4);
    std::uniform_real_distribution<double> noise(-1, 1);
    double input[kPitchFrame];
    double output[kPitchWithLookahead];
    double gains[4];
    for (int frame = 0; frame < 12; ++frame) {
        for (int n = 0; n < kPitchFrame; ++n) {
            // The time runs on across frames, so the pulses keep their spacing at the frame
            // borders.
            const int t = frame * kPitchFrame + n;
            // The voiced frames hold a pulse of 5 samples in each period of 57, with a little
            // noise. From frame 8 on there is only loud noise, for which the lags and gains must
            // still keep their ranges.
            input[n] = frame < 8 ? 3000.0 * ((t % 57) < 5) + 50 * noise(random) : 3000 * noise(random);
        }
        AnalysePitch(input, output, state, lags, gains);
        for (int k = 0; k < 4; ++k) {
            EXPECT_GE(lags[k], 20);
            EXPECT_LE(lags[k], 140);
            EXPECT_GE(gains[k], 0);
            EXPECT_LE(gains[k], 0.45);
        }
        // Frame 7 is the last voiced one. By then the history holds nothing but this sound, so the
        // period must be found.
        if (frame == 7) {
            EXPECT_NEAR(lags[0], 57, 1.5);
            EXPECT_GT(gains[0], 0.2);
        }
    }
}

TEST(AwscSignal, TwoBandSplitAndMergeKeepATone)
{
    const test::Samples tone = test::Sine(1000, 32000, 0.2);
    // The filter states of both directions live outside the loop. Starting them anew for each
    // block would put a break every 10 ms.
    int32_t split[2][6] = {};
    int32_t merge[2][6] = {};
    test::Samples out;
    for (size_t start = 0; start + 320 <= tone.size(); start += 320) {
        int16_t low[160];
        int16_t high[160];
        sp::TwoBandAnalysisQmf(tone.data() + start, 320, low, high, split[0], split[1]);
        int16_t merged[320];
        sp::TwoBandSynthesisQmf(low, high, 160, merged, merge[0], merge[1]);
        out.insert(out.end(), merged, merged + 320);
    }
    // Leaves out the first 1600 samples, 50 ms, so that the start-up of the filters does not
    // count.
    const test::Samples steady(out.begin() + 1600, out.end());
    EXPECT_NEAR(test::Rms(steady), test::Rms(tone), 0.05 * test::Rms(tone));
    EXPECT_NEAR(test::DominantFrequency(steady, 32000), 1000, 2);
}

TEST(AwscThroughCodingModule, SendsPacketsThatTheCodecDecodes)
{
    for (int rateHz : {16000, 32000}) {
        std::unique_ptr<Acm> module = Acm::Create(1);
        test::PacketRecorder recorder;
        module->SetPacketCallback(&recorder);
        AudioCodecInfo info;
        ASSERT_EQ(Acm::CodecByName("AWSC", info, rateHz, 1), 0);
        ASSERT_EQ(module->RegisterSendCodec(info), 0);
        // The source is 48 kHz stereo while the codec is registered as mono at 16 or 32 kHz, so
        // the module has to convert both rate and channels on the way.
        const test::Samples source = test::Sine(440, 48000, 1.0, 2, 8000);
        for (int block = 0; block < 100; ++block) {
            ASSERT_EQ(module->Add10MsData(test::TenMsFrame(source, 48000, 2, block)), 0);
            ASSERT_GE(module->Process(), 0);
        }
        // A hundred blocks of 10 ms hold 33 whole packets of 30 ms. One more or less is accepted.
        EXPECT_NEAR(double(recorder.packets.size()), 33, 1) << rateHz;

        awsc::Instance* raw = nullptr;
        ASSERT_EQ(Create(&raw), 0);
        // The packets are decoded by an instance of their own, outside the module, so they have to
        // be complete codec payloads.
        std::unique_ptr<Instance, int (*)(Instance*)> decoder(raw, &Destroy);
        ASSERT_EQ(SetDecoderSampleRate(raw, rateHz), 0);
        InitDecoder(raw);
        test::Samples decoded;
        int16_t out[1920];
        for (const auto& packet : recorder.packets) {
            EXPECT_EQ(packet.payloadType, info.pltype);
            int16_t speechType = 0;
            const int n = DecodePayload(raw, packet.payload.data(), int(packet.payload.size()), out, speechType);
            ASSERT_GT(n, 0) << LastError(raw);
            decoded.insert(decoded.end(), out, out + n);
        }
        // Only the second half is measured, after encoder and decoder have settled.
        const test::Samples steady(decoded.begin() + decoded.size() / 2, decoded.end());
        EXPECT_NEAR(test::DominantFrequency(steady, rateHz), 440, 3);
    }
}

TEST(AwscThroughCodingModule, OneCodecServesBothRatesAndFollowsItsFrameLength)
{
    std::unique_ptr<Acm> module = Acm::Create(1);
    test::PacketRecorder recorder;
    module->SetPacketCallback(&recorder);
    AudioCodecInfo fullBand;
    ASSERT_EQ(Acm::CodecByName("AWSC", fullBand, 48000, 1), 0);
    EXPECT_TRUE(Acm::IsCodecValid(fullBand)) << "listed and valid, but the codec takes 16 and 32 kHz only";
    // Being listed is not enough: the codec itself turns down 48 kHz when it is registered.
    EXPECT_EQ(module->RegisterSendCodec(fullBand), -1);
    AudioCodecInfo info;
    ASSERT_EQ(Acm::CodecByName("AWSC", info, 16000, 1), 0);
    // One below the codec's lowest rate of 10000, so registration must fail.
    info.rate = 9999;
    EXPECT_EQ(module->RegisterSendCodec(info), -1);

    // Adaptive at the start of a link: the estimate is low, so the codec chooses 60 ms packets.
    info.rate = -1;
    ASSERT_EQ(module->RegisterSendCodec(info), 0);
    const test::Samples tone = test::Sine(300, 16000, 0.5, 1, 8000);
    for (int block = 0; block < 50; ++block) {
        ASSERT_EQ(module->Add10MsData(test::TenMsFrame(tone, 16000, 1, block)), 0);
        ASSERT_GE(module->Process(), 0);
    }
    AudioCodecInfo current;
    ASSERT_EQ(module->SendCodec(current), 0);
    // 960 samples are 60 ms at 16 kHz. The 50 blocks make 500 ms, which is eight such packets with
    // 20 ms left over.
    EXPECT_EQ(current.pacsize, 960);
    EXPECT_EQ(recorder.packets.size(), 8u);

    AudioCodecInfo wide;
    ASSERT_EQ(Acm::CodecByName("AWSC", wide, 32000, 1), 0);
    // Registers on the same module without a new one being made. The codec has to move to the new
    // rate and report its payload type.
    ASSERT_EQ(module->RegisterSendCodec(wide), 0);
    ASSERT_EQ(module->SendCodec(current), 0);
    EXPECT_EQ(current.plfreq, 32000);
    EXPECT_EQ(current.pltype, 104);
    // Drops the 60 ms packets from before, so that only those sent at 32 kHz are counted.
    recorder.packets.clear();
    const test::Samples wideTone = test::Sine(300, 32000, 0.3, 1, 8000);
    for (int block = 0; block < 30; ++block) {
        ASSERT_EQ(module->Add10MsData(test::TenMsFrame(wideTone, 32000, 1, 50 + block)), 0);
        ASSERT_GE(module->Process(), 0);
    }
    EXPECT_EQ(recorder.packets.size(), 10u) << "30 ms packets at 32 kHz";
}

TEST(AwscThroughCodingModule, AReportedBandwidthBecomesTheAdaptiveRate)
{
    // The rates just above a wideband step name the step below it; each report moves the send estimate a tenth of
    // the way to the level of its index.
    struct Report
    {
        int rateHz;
        int bitsPerSecond;
        int level;
    };
    // The cases come in pairs on both sides of a step. At 16 kHz, 10100 still gives 10000 while
    // 10101 gives 11115. At 32 kHz, 53900 gives 53810 and 53901 gives 56000.
    const Report reports[] = {
        {16000, 10100, 10000}, {16000, 10101, 11115}, {16000, 16000, 16967}, {16000, 28700, 28789},
        {16000, 28701, 32000}, {16000, 32000, 32000}, {32000, 10000, 10000}, {32000, 51701, 53810},
        {32000, 53900, 53810}, {32000, 53901, 56000},
    };
    for (const Report& report : reports) {
        // A new module for each case, so that no estimate carries over from the one before.
        std::unique_ptr<Acm> module = Acm::Create(1);
        AudioCodecInfo info;
        ASSERT_EQ(Acm::CodecByName("AWSC", info, report.rateHz, 1), 0);
        info.rate = -1;
        ASSERT_EQ(module->RegisterSendCodec(info), 0);
        // Each report leaves nine tenths of the remaining distance. After 300 of them practically
        // nothing is left, and the tolerance of 2 covers rounding.
        for (int i = 0; i < 300; ++i)
            ASSERT_EQ(module->SetEstimatedBandwidth(report.bitsPerSecond), 0);
        EXPECT_NEAR(module->SendBitrate(), report.level, 2) << report.rateHz << " " << report.bitsPerSecond;
    }
}

} // namespace
} // namespace ztav::awsc
