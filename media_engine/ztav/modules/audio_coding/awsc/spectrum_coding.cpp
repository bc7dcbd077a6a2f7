/*
 * Codes one band's spectrum as dithered integers under a sixth-order AR envelope, and decodes it
 * again. The encoder quantises first, fits the envelope to the quantised values, codes its
 * reflection coefficients and gain, and then codes the values with magnitudes computed from the
 * coded envelope. The decoder reads in that same order and rebuilds dither and magnitudes with the
 * same integer routines. Both seed the dither from stream.range before touching any symbol, so the
 * two sides agree only while their streams are in step and every rounding here is identical.
 */
#include "media_engine/ztav/modules/audio_coding/awsc/spectrum_coding.h"

#include "media_engine/ztav/common_audio/signal_processing.h"
#include "media_engine/ztav/modules/audio_coding/awsc/tables/spectrum_tables.h"

#include <algorithm>
#include <cstdlib>

namespace ztav::awsc {
namespace {

constexpr int kOrder = 6;
constexpr int kMaxValues = 480;
constexpr int kRcSymbols = 11;
constexpr uint16_t kRcStart = 5;
constexpr uint16_t kGainStart = 11;
// 0.15 in Q12.
constexpr int kPitchGainThreshold = 614;

// Cell i lies between boundaries i and i + 1 and is rebuilt as kRcLevels[i]; a value of 10000
// falls in cell 6 and comes back as 5934.
constexpr int16_t kRcBoundaries[12] = {-32768, -31441, -27566, -21458, -13612, -4663,
                                       4663,   13612,  21458,  27566,  31441,  32767};
constexpr int16_t kRcLevels[kRcSymbols] = {-32104, -29007, -23202, -15496, -9279, -2577,
                                           5934,   17535,  24512,  29503,  32104};
constexpr int32_t kGainBoundaries[19] = {0,    21,   35,   59,    99,    166,   280,    475,    815,       1414,
                                         2495, 4505, 8397, 16405, 34431, 81359, 240497, 921600, 2147483647};
constexpr int32_t kGainLevels[18] = {128,  128,  128,  128,   128,   215,   364,    709,    1268,
                                     1960, 3405, 6078, 11286, 17827, 51918, 134498, 487432, 2048000};
// Rare cells keep a width of 2 so that they can still be coded. Cell 11 is the widest, 51699 -
// 29411 = 22288, and is where QuantiseGain starts.
constexpr uint16_t kGainCdf[19] = {0,     2,     4,     6,     8,     10,    12,    14,    16,   1172,
                                   11119, 29411, 51699, 64445, 65527, 65529, 65531, 65533, 65535};

// Rows exist for k from 1 to 6 and cover half the frequencies; users get the other half by
// symmetry.
const int16_t* Cosines(int k)
{
    return tables::kSpectrumCos + (k - 1) * 60;
}

const uint16_t* RcTable(int i)
{
    return tables::kSpectrumRcCdf + tables::kSpectrumRcCdfStart[i];
}

int ValueCount(SpectrumBand band)
{
    return band == SpectrumBand::Upper12 ? 240 : 480;
}

uint32_t NextSeed(uint32_t seed)
{
    return seed * 196314165u + 907633515u;
}

// Adding 2^24 makes a later shift by 25 round to nearest: 0x03000000 is 1.5 steps and gives 2. The
// sum may wrap into the negative range, so that shift yields -64 to 63.
int32_t Signed(uint32_t seed)
{
    return static_cast<int32_t>(seed + 0x1000000u);
}

// Fills the dither from a seed alone, so the decoder can repeat it. The upper bands get small
// values from -16 to 15 everywhere; the lower band gets larger ones with zeros between them, fewer
// and weaker as the pitch gain rises.
void MakeDither(uint32_t seed, int meanPitchGainQ12, SpectrumBand band, int16_t* dither)
{
    const int n = ValueCount(band);
    if (band != SpectrumBand::Lower) {
        for (int i = 0; i < n; ++i) {
            seed = NextSeed(seed);
            dither[i] = static_cast<int16_t>(Signed(seed) >> 27);
        }
        return;
    }
    if (meanPitchGainQ12 < kPitchGainThreshold) {
        for (int group = 0; group < 160; ++group) {
            const uint32_t s1 = seed = NextSeed(seed);
            const uint32_t s2 = seed = NextSeed(seed);
            const auto d1 = static_cast<int16_t>(Signed(s1) >> 25);
            const auto d2 = static_cast<int16_t>(Signed(s2) >> 25);
            // The same draw that gives d2 also picks which of the three places stays 0, so a group
            // uses exactly two seeds.
            const int k = static_cast<int>((s2 >> 25) & 15);
            int16_t* d = dither + 3 * group;
            if (k < 5) {
                d[0] = d1, d[1] = d2, d[2] = 0;
            } else if (k < 10) {
                d[0] = d1, d[1] = 0, d[2] = d2;
            } else {
                d[0] = 0, d[1] = d1, d[2] = d2;
            }
        }
        return;
    }
    // Q14 scale that falls with the pitch gain: 614 gives 16388, about 1, and 1843 (0.45) gives
    // 4098, about a quarter.
    const auto g = static_cast<int16_t>(22528 - 10 * meanPitchGainQ12);
    for (int pair = 0; pair < 240; ++pair) {
        seed = NextSeed(seed);
        const int32_t d = Signed(seed) >> 25;
        const int k = static_cast<int>((seed >> 25) & 1);
        dither[2 * pair + k] = static_cast<int16_t>((d * g + 8192) >> 14);
        dither[2 * pair + 1 - k] = 0;
    }
}

/// The band's values in coding order.
void Arrange(const int16_t* real, const int16_t* imag, SpectrumBand band, int16_t* values)
{
    // Each group of four shares one envelope value, except in Upper12, where each complex value
    // has its own and only the first 240 places are written.
    for (int m = 0; m < 120; ++m) {
        int16_t* g = values + 4 * m;
        switch (band) {
        case SpectrumBand::Lower:
            g[0] = real[2 * m], g[1] = imag[2 * m], g[2] = real[2 * m + 1], g[3] = imag[2 * m + 1];
            break;
        case SpectrumBand::Upper12:
            if (m < 60) {
                const int k = 2 * m;
                g[0] = real[k], g[1] = imag[k], g[2] = real[k + 1], g[3] = imag[k + 1];
            }
            break;
        case SpectrumBand::Upper16:
            // Pairs bins from both ends of the band, 0 with 239 and 1 with 238; DecodeSpectrum
            // undoes this.
            g[0] = real[m], g[1] = imag[m], g[2] = real[239 - m], g[3] = imag[239 - m];
            break;
        }
    }
}

/// The normalising shift applied to the correlation, and the six reflection coefficients' indices and AR model.
struct Envelope
{
    // Filled in this order of dependence: ar from the quantised reflection coefficients, power
    // from ar and the gain level, magnitude from power.
    int16_t ar[kOrder + 1];
    uint16_t magnitude[kEnvelopeValues];
    uint32_t power[kEnvelopeValues];
};

// Integer Newton roots, each starting from the previous bin's result. For a first power of 10000
// the 14 bits give a start of 128, then 103, 100 and 100, which stops.
void SquareRoots(Envelope& envelope)
{
    uint32_t estimate = 0;
    const uint32_t first = envelope.power[0];
    int bits = 0;
    for (uint32_t v = first; v != 0; v >>= 1)
        ++bits;
    estimate = 1u << (bits >> 1);
    for (int i = 0; i < kEnvelopeValues; ++i) {
        const uint32_t v = envelope.power[i];
        uint32_t next = estimate;
        // The cap ends cases that never settle: for a power of 3 the estimate alternates between 1
        // and 2. The result then depends on the start value, so encoder and decoder must visit the
        // bins in the same order.
        for (int step = 0; step < 12; ++step) {
            // A power of 0 drives the estimate to 0, which must not become the next divisor.
            if (estimate == 0)
                estimate = 1;
            next = (v / estimate + estimate) >> 1;
            if (next == estimate)
                break;
            estimate = next;
        }
        estimate = next;
        envelope.magnitude[i] = static_cast<uint16_t>(std::min<uint32_t>(next, 0xFFFF));
    }
}

// Walks outwards from the middle cell. -20000 steps down to cell 3, since it is below -13612 but
// not below -21458.
int QuantiseReflection(int16_t value)
{
    int index = 5;
    if (value > kRcBoundaries[index]) {
        while (index + 1 <= 11 && value > kRcBoundaries[index + 1])
            ++index;
    } else {
        for (;;) {
            if (index == 0)
                break;
            --index;
            if (!(value < kRcBoundaries[index]))
                break;
        }
    }
    return std::min(index, kRcSymbols - 1);
}

// Walks from cell 11: 5000 stays there, and 200 walks down to cell 5, rebuilt as 215.
int QuantiseGain(int32_t gain)
{
    int index = 11;
    if (gain <= kGainBoundaries[index]) {
        index = 10;
        while (index > 0 && gain < kGainBoundaries[index])
            --index;
    } else {
        while (index + 1 < 18 && gain > kGainBoundaries[index + 1])
            ++index;
    }
    return index;
}

} // namespace

// Evaluates gain * |A|^2 from the autocorrelation of the coefficients. As the gain is a reciprocal
// of the residual energy, a large output marks a weak part of the spectrum.
void InverseArSpectrum(const int16_t* a, int32_t gain, uint32_t* out)
{
    int64_t sumSquares = 0;
    for (int i = 0; i <= kOrder; ++i)
        sumSquares += int32_t(a[i]) * a[i];
    // About half the scale of the other lags, which shift by 15, because each of those stands for
    // both +k and -k; the factor 65 / 64 lifts it slightly.
    const int64_t s = (((sumSquares >> 6) * 65) + 0x8000) >> 16;
    int64_t r[kOrder + 1];
    r[0] = (int64_t(gain) * s + 256) >> 9;
    int64_t g = gain;
    int64_t rounding = 256;
    int shift = 9;
    // Takes three bits off the gain and three off the shift, so the scale stays the same while the
    // product gets smaller. Of the gain levels, 487432 and 2048000 come this way.
    if (gain > 400000) {
        g = gain >> 3;
        rounding = 32;
        shift = 6;
    }
    for (int k = 1; k <= kOrder; ++k) {
        int64_t sum = 0;
        for (int n = k; n <= kOrder; ++n)
            sum += int32_t(a[n - k]) * a[n];
        r[k] = (g * ((sum + 0x4000) >> 15) + rounding) >> shift;
    }
    int64_t curve[60];
    for (int n = 0; n < 60; ++n) {
        curve[n] = r[0] * 128;
        for (int k = 2; k <= 6; k += 2)
            curve[n] += (Cosines(k)[n] * r[k] + 2) >> 2;
    }
    const int64_t v = r[1] != 0 ? r[1] : r[2];
    const int norm = sp::NormW32(static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)));
    // Odd lags lose t low bits when r[1] has fewer than 9 spare bits, and the sum is scaled back
    // below. This changes the rounding, so it is part of the coded format.
    const int t = norm >= 9 ? 0 : 9 - norm;
    for (int n = 0; n < 60; ++n) {
        int64_t diff = 0;
        for (int k = 1; k <= 5; k += 2)
            diff += (Cosines(k)[n] * (r[k] >> t) + 2) >> 2;
        const int64_t shifted = diff * (int64_t(1) << t);
        // Even-lag cosines are equal at n and 119 - n and odd-lag ones change sign, so one pass of
        // 60 yields both halves. The clamp stops a slightly negative sum from wrapping to a huge
        // power.
        out[119 - n] = static_cast<uint32_t>(std::clamp<int64_t>(curve[n] - shifted, 0, UINT32_MAX));
        out[n] = static_cast<uint32_t>(std::clamp<int64_t>(curve[n] + shifted, 0, UINT32_MAX));
    }
}

int EncodeSpectrum(const int16_t* real, const int16_t* imag, int meanPitchGainQ12, SpectrumBand band, Bitstream& stream)
{
    const int n = ValueCount(band);
    int16_t dither[kMaxValues];
    // Has to precede the first coded symbol, as DecodeSpectrum draws its dither before reading
    // one.
    MakeDither(stream.range, meanPitchGainQ12, band, dither);
    int16_t values[kMaxValues];
    Arrange(real, imag, band, values);
    // Rounds value plus dither to a multiple of 128, then takes the dither off: 300 with dither 10
    // becomes 256 - 10 = 246. For negative sums the mask leaves a positive int, and the cast to 16
    // bits restores the sign.
    for (int i = 0; i < n; ++i)
        values[i] = static_cast<int16_t>(((values[i] + dither[i] + 64) & 0xFF80) - dither[i]);

    // Power spectrum of the quantised values.
    uint32_t power[kEnvelopeValues];
    if (band == SpectrumBand::Upper12) {
        for (int m = 0; m < kEnvelopeValues; ++m) {
            const int64_t re = values[2 * m];
            const int64_t im = values[2 * m + 1];
            power[m] = static_cast<uint32_t>((re * re + im * im) / 2);
        }
    } else {
        for (int m = 0; m < kEnvelopeValues; ++m) {
            int64_t sum = 0;
            for (int j = 0; j < 4; ++j)
                sum += int64_t(values[4 * m + j]) * values[4 * m + j];
            power[m] = static_cast<uint32_t>(sum / 4);
        }
    }

    int64_t c[kOrder + 1] = {};
    int64_t sums[60];
    int64_t differences[60];
    for (int k = 0; k < 60; ++k) {
        sums[k] = (int64_t(power[k]) + power[119 - k] + 16) >> 5;
        // Folds the spectrum about its middle, as in InverseArSpectrum: sums serve the even lags
        // and differences the odd ones.
        differences[k] = (int64_t(power[k]) - power[119 - k] + 16) >> 5;
    }
    // Keeps the zero lag positive for a silent band; 2 is then shifted up by 11 to 4096.
    c[0] = 2;
    for (int k = 0; k < 60; ++k)
        c[0] += sums[k];
    for (int j = 1; j <= kOrder; ++j) {
        const int64_t* t = (j & 1) != 0 ? differences : sums;
        for (int k = 0; k < 60; ++k)
            c[j] += (Cosines(j)[k] * t[k] + 256) >> 9;
    }
    // Bring the zero lag to bit 12.
    int highest = 0;
    for (int64_t v = c[0]; v > 1; v >>= 1)
        ++highest;
    const int shift = (30 - highest) - 18;
    int32_t normalised[kOrder + 1];
    for (int j = 0; j <= kOrder; ++j) {
        const int64_t v = shift > 0 ? c[j] * (int64_t(1) << shift) : c[j] >> -shift;
        normalised[j] = static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    }

    int16_t reflection[kOrder];
    sp::Schur(normalised, kOrder, reflection);
    int rcIndices[kOrder];
    for (int i = 0; i < kOrder; ++i) {
        rcIndices[i] = QuantiseReflection(reflection[i]);
        // From here on the model uses the rebuilt level, which is what the decoder will have.
        reflection[i] = kRcLevels[rcIndices[i]];
    }
    const uint16_t* rcTables[kOrder];
    for (int i = 0; i < kOrder; ++i)
        rcTables[i] = RcTable(i);
    EncodeSymbols(stream, rcIndices, rcTables, kOrder);

    Envelope envelope{};
    sp::StepUp(reflection, kOrder, envelope.ar);
    // Energy left after filtering with the quantised model, as the double sum of a[j] * R[j - m] *
    // a[m], so the gain also covers the loss from quantising the coefficients.
    int64_t residual = 0;
    for (int j = 0; j <= kOrder; ++j)
        for (int m = 0; m <= kOrder; ++m)
            residual +=
                (int64_t(envelope.ar[j]) * ((int64_t(normalised[std::abs(j - m)]) * envelope.ar[m] + 256) >> 9) + 4)
                >> 3;
    // Undoes the normalising shift so that the gain refers to the real signal level.
    residual = shift > 0 ? residual >> shift : residual * (int64_t(1) << -shift);
    // A negative or too large result is taken as the highest energy, and the max below keeps the
    // divisor at 1 or more.
    if (residual < 0 || residual > INT32_MAX)
        residual = INT32_MAX;
    const int32_t gain = sp::DivFraction(120, static_cast<int32_t>(std::max<int64_t>(residual, 1)));
    const int gainIndex = QuantiseGain(gain);
    EncodeSymbol(stream, gainIndex, kGainCdf);

    // Uses the table level, not the computed gain, so that the decoder arrives at the same
    // magnitudes.
    InverseArSpectrum(envelope.ar, kGainLevels[gainIndex], envelope.power);
    SquareRoots(envelope);
    return EncodeLogistic(stream, values, envelope.magnitude, n, band == SpectrumBand::Upper12);
}

int DecodeSpectrum(Bitstream& stream, int meanPitchGainQ12, SpectrumBand band, double* real, double* imag)
{
    const int n = ValueCount(band);
    int16_t dither[kMaxValues];
    MakeDither(stream.range, meanPitchGainQ12, band, dither);

    const uint16_t* rcTables[kOrder];
    uint16_t rcStarts[kOrder];
    for (int i = 0; i < kOrder; ++i) {
        rcTables[i] = RcTable(i);
        rcStarts[i] = kRcStart;
    }
    int rcIndices[kOrder];
    if (DecodeSymbolsStep(stream, rcTables, rcStarts, rcIndices, kOrder) < 0)
        return kSpectrumFailed;
    int16_t reflection[kOrder];
    for (int i = 0; i < kOrder; ++i) {
        // Checked before the index reaches kRcLevels. A failure up to this point or later leaves
        // real and imag unwritten.
        if (rcIndices[i] < 0 || rcIndices[i] >= kRcSymbols)
            return kSpectrumFailed;
        reflection[i] = kRcLevels[rcIndices[i]];
    }
    Envelope envelope{};
    sp::StepUp(reflection, kOrder, envelope.ar);
    const uint16_t* gainTable = kGainCdf;
    int gainIndex = 0;
    if (DecodeSymbolsStep(stream, &gainTable, &kGainStart, &gainIndex, 1) < 0 || gainIndex < 0 || gainIndex >= 18)
        return kSpectrumFailed;
    InverseArSpectrum(envelope.ar, kGainLevels[gainIndex], envelope.power);
    SquareRoots(envelope);

    int16_t values[kMaxValues];
    const int used = DecodeLogistic(stream, envelope.magnitude, dither, n, band == SpectrumBand::Upper12, values);
    if (used <= 0)
        return kSpectrumFailed;

    switch (band) {
    case SpectrumBand::Upper12:
        for (int m = 0; m < 120; ++m) {
            real[m] = values[2 * m] / 128.0;
            imag[m] = values[2 * m + 1] / 128.0;
            // Upper12 carries only the lower 120 bins, so the rest are cleared for the caller.
            real[120 + m] = 0;
            imag[120 + m] = 0;
        }
        break;
    case SpectrumBand::Upper16:
        for (int m = 0; m < 120; ++m) {
            real[m] = values[4 * m] / 128.0;
            imag[m] = values[4 * m + 1] / 128.0;
            real[239 - m] = values[4 * m + 2] / 128.0;
            imag[239 - m] = values[4 * m + 3] / 128.0;
        }
        break;
    case SpectrumBand::Lower: {
        const bool low = meanPitchGainQ12 <= kPitchGainThreshold;
        const int32_t p1 = low ? 30720 : 36864;
        const int64_t p2 = 32768 + (low ? 33 : 40) * int64_t(65536);
        for (int m = 0; m < 120; ++m) {
            // Shrinks weak parts of the lower band, as power is the reciprocal envelope. With a
            // low pitch gain, power 0 gives divisor 33 and g = 930, about 0.91 in Q10; power 31 *
            // 65536 gives divisor 64 and g = 480, about 0.47.
            const auto divisor = static_cast<int16_t>((int64_t(envelope.power[m]) + p2) >> 16);
            const int16_t g = divisor == 0 ? int16_t(32767) : static_cast<int16_t>(p1 / divisor);
            for (int j = 0; j < 4; ++j) {
                const double v = double((int32_t(values[4 * m + j]) * g + 512) >> 10) / 128.0;
                if (j == 0)
                    real[2 * m] = v;
                else if (j == 1)
                    imag[2 * m] = v;
                else if (j == 2)
                    real[2 * m + 1] = v;
                else
                    imag[2 * m + 1] = v;
            }
        }
        break;
    }
    }
    return used;
}

} // namespace ztav::awsc
