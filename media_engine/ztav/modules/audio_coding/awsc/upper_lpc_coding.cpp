/*
 * Quantises and codes the upper band's LPC shape and gains, and rebuilds from the indices the
 * polynomials that encoder and decoder filter with. Shape vectors become LARs, lose their mean and
 * pass through one transform within each vector and another across the vectors; gains go through a
 * logarithm and a six-point transform. The resulting coefficients are quantised uniformly and
 * entropy coded. Encoder and decoder share Rebuild and the same gain arithmetic, which keeps their
 * filters equal. In the stream the shape precedes the gains, and mode 16 has two gain sets where
 * mode 12 has one.
 */
#include "media_engine/ztav/modules/audio_coding/awsc/upper_lpc_coding.h"

#include "media_engine/ztav/modules/audio_coding/awsc/lar.h"
#include "media_engine/ztav/modules/audio_coding/awsc/lpc_analysis.h"
#include "media_engine/ztav/modules/audio_coding/awsc/tables/transform_tables.h"
#include "media_engine/ztav/modules/audio_coding/awsc/tables/upper_lpc_tables.h"
#include "media_engine/ztav/modules/audio_coding/awsc/upper_band_codec.h"

#include <algorithm>
#include <cmath>

namespace ztav::awsc {
namespace {

constexpr double kStep = 0.15;
constexpr double kGainStep = 0.1;
// Added to the log gains before the transform and taken off again afterwards; a gain of about
// 0.034 lands on zero.
constexpr double kLogGainOffset = 3.3822;
// Four vectors of four coefficients in mode 16; mode 12 uses eight.
constexpr int kMaxShape = 16;

// What differs between the two modes, so that the same code serves both. Coefficient q of vector v
// has index v * kUpperOrder + q in the per-coefficient tables; `mean` is indexed by q alone and
// shared by the vectors.
struct ShapeMode
{
    int vectors;
    const double* mean;
    const double* across;
    const double* lowest;
    const int* levels;
    const int16_t* starts;
    const uint16_t* cdf;
    const int16_t* cdfStart;
};

constexpr double kMean12[4] = {0.03748928306641, 0.09453441192543, -0.01112522344398, 0.03800237516842};
constexpr double kMean16[4] = {0.454978, 0.364747, 0.102999, 0.104523};
constexpr double kLowest12[8] = {-0.9, -1.05, -1.35, -1.8, -1.35, -1.65, -2.25, -3.45};
// With the lowest value and the step this fixes the range: -0.9 and 13 levels reach up to 0.9,
// -3.45 and 48 levels up to 3.6. Levels, lowest values and models must change together.
constexpr int kLevels12[8] = {13, 15, 19, 27, 19, 24, 32, 48};
constexpr double kLowest16[16] = {-0.825, -0.975, -1.125, -2.175, -0.975, -1.125, -1.425, -2.625,
                                  -1.425, -1.275, -1.875, -3.675, -1.725, -1.875, -2.325, -5.475};
constexpr int kLevels16[16] = {13, 15, 17, 29, 15, 16, 20, 35, 20, 20, 27, 54, 25, 27, 33, 70};
constexpr double kGainLowest[6] = {-0.8, -1.0, -1.2, -2.2, -3.0, -12.7};
constexpr int kGainLevels[6] = {17, 20, 25, 45, 77, 170};
// Half of each level count, rounded down (17 gives 8, 45 gives 22), so the decoder's search begins
// in the middle of the range.
constexpr uint16_t kGainStarts[6] = {8, 10, 12, 22, 38, 85};

const ShapeMode kMode12{2,
                        kMean12,
                        tables::kUpper12Across,
                        kLowest12,
                        kLevels12,
                        tables::kUpper12ShapeStart,
                        tables::kUpper12ShapeCdf,
                        tables::kUpper12ShapeCdfStart};
const ShapeMode kMode16{4,
                        kMean16,
                        tables::kDct4,
                        kLowest16,
                        kLevels16,
                        tables::kUpper16ShapeStart,
                        tables::kUpper16ShapeCdf,
                        tables::kUpper16ShapeCdfStart};

// Modes other than 12 and 16 give null, which the callers test for.
const ShapeMode* ModeFor(int mode)
{
    return mode == 12 ? &kMode12 : mode == 16 ? &kMode16 : nullptr;
}

int Quantise(double x, double lowest, double step, int levels)
{
    // Rounds to the nearest level and clamps to the ends. With lowest -0.9, step 0.15 and 13
    // levels, 0.2 gives index 7, which is rebuilt as 0.15, and 5 gives 12, rebuilt as 0.9.
    return std::clamp(static_cast<int>(std::floor((x - lowest) / step + 0.5)), 0, levels - 1);
}

void LarsToPolynomial(const double* lar, double* polynomial)
{
    // The leading 1 is a placeholder that the gain replaces later.
    polynomial[0] = 1;
    LarToPolynomial(lar, kUpperOrder, polynomial + 1);
}

/// Rebuilds the LAR vectors from the coefficient indices and interpolates them into polynomials.
void Rebuild(const ShapeMode& mode, const int* indices, double* polynomials)
{
    const int n = mode.vectors * kUpperOrder;
    double x[kMaxShape];
    for (int i = 0; i < n; ++i)
        x[i] = mode.lowest[i] + indices[i] * kStep;
    double within[kMaxShape];
    // Undoes the encoder's transforms in reverse order, first across the vectors and then within
    // each. The stride of kUpperOrder picks coefficient q out of successive vectors.
    for (int q = 0; q < kUpperOrder; ++q)
        ApplyMatrix(mode.across, mode.vectors, x + q, within + q, true, kUpperOrder);
    double lars[kMaxShape];
    for (int v = 0; v < mode.vectors; ++v) {
        ApplyMatrix(tables::kDct4, kUpperOrder, within + v * kUpperOrder, lars + v * kUpperOrder, true);
        for (int q = 0; q < kUpperOrder; ++q)
            lars[v * kUpperOrder + q] += mode.mean[q];
    }
    // Segments of 6 (mode 12) or 5 (mode 16) polynomials; each segment's end starts the next.
    const int segment = mode.vectors == 2 ? 6 : 5;
    int written = 0;
    for (int v = 0; v + 1 < mode.vectors; ++v) {
        // Later segments skip their first point, which the previous one has written. Mode 12 gives
        // 6 polynomials; mode 16 gives 5 + 4 + 4 = 13, where 0, 4, 8 and 12 are the four vectors
        // themselves.
        for (int o = v == 0 ? 0 : 1; o < segment; ++o) {
            double lar[kUpperOrder];
            const double t = double(o) / (segment - 1);
            // Interpolates LARs instead of filter coefficients, because a mix of LAR sets still
            // describes a stable filter, while a mix of coefficients need not.
            for (int q = 0; q < kUpperOrder; ++q)
                lar[q] = lars[v * kUpperOrder + q] + (lars[(v + 1) * kUpperOrder + q] - lars[v * kUpperOrder + q]) * t;
            LarsToPolynomial(lar, polynomials + written * kUpperRecord);
            ++written;
        }
    }
}

const uint16_t* ShapeTable(const ShapeMode& mode, int i)
{
    return mode.cdf + mode.cdfStart[i];
}
const uint16_t* GainTable(int i)
{
    return tables::kUpperGainCdf + tables::kUpperGainCdfStart[i];
}

// `rebuilt` may be the same array as `gains`, since the input is read completely before anything
// is written there. It may also be null when just the indices matter.
void QuantiseGains(const double* gains, int* indices, double* rebuilt)
{
    double v[kUpperGainsPerSet];
    // The floor keeps the logarithm finite for a gain of 0, which a scale factor of 0 can produce.
    for (int i = 0; i < kUpperGainsPerSet; ++i)
        v[i] = std::log(std::max(gains[i], 1e-30)) + kLogGainOffset;
    double c[kUpperGainsPerSet];
    ApplyMatrix(tables::kDct6, kUpperGainsPerSet, v, c, false);
    for (int i = 0; i < kUpperGainsPerSet; ++i) {
        indices[i] = Quantise(c[i], kGainLowest[i], kGainStep, kGainLevels[i]);
        c[i] = kGainLowest[i] + indices[i] * kGainStep;
    }
    if (rebuilt != nullptr) {
        ApplyMatrix(tables::kDct6, kUpperGainsPerSet, c, v, true);
        for (int i = 0; i < kUpperGainsPerSet; ++i)
            rebuilt[i] = std::exp(v[i] - kLogGainOffset);
    }
}

// Repeats the rebuilding half of QuantiseGains step by step; a change in one without the other
// would set the decoder's gains apart from the encoder's.
void GainsFromIndices(const int* indices, double* gains)
{
    double c[kUpperGainsPerSet];
    for (int i = 0; i < kUpperGainsPerSet; ++i)
        c[i] = kGainLowest[i] + indices[i] * kGainStep;
    double v[kUpperGainsPerSet];
    ApplyMatrix(tables::kDct6, kUpperGainsPerSet, c, v, true);
    for (int i = 0; i < kUpperGainsPerSet; ++i)
        gains[i] = std::exp(v[i] - kLogGainOffset);
}

} // namespace

void PredictorToLar(const double* predictor, double* lar)
{
    PolynomialToLar(predictor, kUpperOrder, lar);
}

void LarToPredictor(const double* lar, double* predictor)
{
    double polynomial[kUpperRecord];
    LarsToPolynomial(lar, polynomial);
    // Predictors are kept without the leading 1, so it is dropped here.
    std::copy(polynomial + 1, polynomial + kUpperRecord, predictor);
}

// Works in place: afterwards `analysis` holds LARs less their mean, not predictors. An unknown
// mode answers -1 before anything is changed or written.
int EncodeUpperLpcShape(double* analysis, int mode, Bitstream& stream, UpperBandStoredFrame* stored,
                        double* polynomials)
{
    const ShapeMode* m = ModeFor(mode);
    if (m == nullptr)
        return -1;
    const int n = m->vectors * kUpperOrder;
    for (int v = 0; v < m->vectors; ++v) {
        double* vector = analysis + v * kUpperOrder;
        double lar[kUpperOrder];
        PredictorToLar(vector, lar);
        std::copy(lar, lar + kUpperOrder, vector);
        for (int q = 0; q < kUpperOrder; ++q)
            vector[q] -= m->mean[q];
    }
    double within[kMaxShape];
    // Within each vector first, then across the vectors; Rebuild depends on this order.
    for (int v = 0; v < m->vectors; ++v)
        ApplyMatrix(tables::kDct4, kUpperOrder, analysis + v * kUpperOrder, within + v * kUpperOrder, false);
    double x[kMaxShape];
    for (int q = 0; q < kUpperOrder; ++q)
        ApplyMatrix(m->across, m->vectors, within + q, x + q, false, kUpperOrder);
    int indices[kMaxShape];
    for (int i = 0; i < n; ++i)
        indices[i] = Quantise(x[i], m->lowest[i], kStep, m->levels[i]);
    if (stored != nullptr)
        std::copy(indices, indices + n, stored->shapeIndex);
    EncodeUpperShapeIndices(indices, mode, stream);
    // The polynomials come from the indices, not from the exact LARs, so the encoder filters with
    // what the decoder will have.
    Rebuild(*m, indices, polynomials);
    return 0;
}

// Also serves stored frames, whose indices go out again without being quantised anew. An unknown
// mode writes nothing and reports nothing.
void EncodeUpperShapeIndices(const int* indices, int mode, Bitstream& stream)
{
    const ShapeMode* m = ModeFor(mode);
    if (m == nullptr)
        return;
    const int n = m->vectors * kUpperOrder;
    const uint16_t* shapeTables[kMaxShape];
    for (int i = 0; i < n; ++i)
        shapeTables[i] = ShapeTable(*m, i);
    EncodeSymbols(stream, indices, shapeTables, n);
}

// Replaces the gains with their quantised values, which the encoder needs for its filter. With a
// null `stored` and a copy of the stream it serves as a dry run.
void EncodeUpperLpcGains(double* gains, Bitstream& stream, UpperBandStoredFrame* stored, int set)
{
    int indices[kUpperGainsPerSet];
    QuantiseGains(gains, indices, gains);
    if (stored != nullptr)
        std::copy(indices, indices + kUpperGainsPerSet, stored->gainIndex[set]);
    EncodeUpperGainIndices(indices, stream);
}

// Leaves the gains as they are, so a caller can scale the same values again in the next round
// without adding up quantisation errors.
void EncodeScaledUpperLpcGains(const double* gains, Bitstream& stream, int* indices)
{
    int local[kUpperGainsPerSet];
    int* target = indices != nullptr ? indices : local;
    QuantiseGains(gains, target, nullptr);
    EncodeUpperGainIndices(target, stream);
}

void EncodeUpperGainIndices(const int* indices, Bitstream& stream)
{
    const uint16_t* gainTables[kUpperGainsPerSet];
    for (int i = 0; i < kUpperGainsPerSet; ++i)
        gainTables[i] = GainTable(i);
    EncodeSymbols(stream, indices, gainTables, kUpperGainsPerSet);
}

int DecodeUpperLpc(Bitstream& stream, double* polynomials, int mode)
{
    const ShapeMode* m = ModeFor(mode);
    if (m == nullptr)
        return -1;
    const int n = m->vectors * kUpperOrder;
    const uint16_t* shapeTables[kMaxShape];
    uint16_t starts[kMaxShape];
    for (int i = 0; i < n; ++i) {
        shapeTables[i] = ShapeTable(*m, i);
        // Each search starts at a level given by the table for that coefficient.
        starts[i] = static_cast<uint16_t>(m->starts[i]);
    }
    int indices[kMaxShape];
    if (DecodeSymbolsStep(stream, shapeTables, starts, indices, n) < 0)
        return kUpperLpcFailed;
    for (int i = 0; i < n; ++i) {
        // Checked before Rebuild, so that no index beyond the quantiser's range turns into a
        // filter.
        if (indices[i] < 0 || indices[i] >= m->levels[i])
            return kUpperLpcFailed;
    }
    Rebuild(*m, indices, polynomials);

    const int sets = mode == 16 ? 2 : 1;
    const uint16_t* gainTables[kUpperGainsPerSet];
    for (int i = 0; i < kUpperGainsPerSet; ++i)
        gainTables[i] = GainTable(i);
    // Set 0 of mode 16 fills polynomials 1-6 and set 1 fills 7-12, while polynomial 0 keeps its
    // leading 1. A failure in the second set leaves the output partly filled, so callers must not
    // use it after an error.
    for (int set = 0; set < sets; ++set) {
        int gainIndices[kUpperGainsPerSet];
        if (DecodeSymbolsStep(stream, gainTables, kGainStarts, gainIndices, kUpperGainsPerSet) < 0)
            return kUpperLpcFailed;
        for (int i = 0; i < kUpperGainsPerSet; ++i) {
            if (gainIndices[i] < 0 || gainIndices[i] >= kGainLevels[i])
                return kUpperLpcFailed;
        }
        double gains[kUpperGainsPerSet];
        GainsFromIndices(gainIndices, gains);
        // Mode 16 puts its gains into polynomials 1-12, mode 12 into 0-5.
        const int first = mode == 16 ? 1 + set * kUpperGainsPerSet : 0;
        for (int i = 0; i < kUpperGainsPerSet; ++i)
            polynomials[(first + i) * kUpperRecord] = gains[i];
    }
    return 0;
}

} // namespace ztav::awsc
