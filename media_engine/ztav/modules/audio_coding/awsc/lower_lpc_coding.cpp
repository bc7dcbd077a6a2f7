/*
 * Turns the predictor records of the two half-bands into entropy-coded indices and back. The shape
 * goes through log-area ratios, mean removal, scaling and two matrix transforms before it is
 * rounded; the gains go through logarithms, a rotation between the half-bands and a transform over
 * the six sub-frames. After quantising, the encoder replaces its records through the same
 * RebuildShape and RebuildGains that the decoder uses, so both filter with equal coefficients. In
 * the stream the shape, led by a model symbol, must come before the gains.
 */
#include "media_engine/ztav/modules/audio_coding/awsc/lower_lpc_coding.h"

#include "media_engine/ztav/modules/audio_coding/awsc/lar.h"
#include "media_engine/ztav/modules/audio_coding/awsc/lower_band_codec.h"
#include "media_engine/ztav/modules/audio_coding/awsc/tables/lower_lpc_tables.h"
#include "media_engine/ztav/modules/audio_coding/awsc/tables/transform_tables.h"

#include <algorithm>
#include <cmath>

namespace ztav::awsc {
namespace {

constexpr int kVector = kLowerOrder + kHigherOrder; // 18 LARs per sub-frame.
constexpr double kLowerScale = 2.0999999046325684;  // 2.1 and 0.45 in single precision.
constexpr double kUpperScale = 0.44999998807907104;
// Added to the logarithm of a gain, so these are means with the sign reversed: a log gain of
// -6.86881911 in sub-frame 0 maps to zero.
constexpr double kLowerGainMeans[6] = {6.86881911, 6.8679268, 6.86401538, 6.86802969, 6.86538097, 6.85535304};
constexpr double kUpperGainMeans[6] = {5.35075273, 5.36200897, 5.36921533, 5.36893966, 5.36315063, 5.35155315};
// Symmetric, with rows of unit length at right angles, which makes it its own inverse;
// RebuildGains relies on this.
constexpr double kRotation[2][2] = {{-0.79742827, 0.60341375}, {0.60341375, 0.79742827}};
// Added to the rounded coefficient to make the index non-negative. Coefficient 0 covers -3 to 3,
// which become indices 0 to 6.
constexpr int kGainOffset[12] = {3, 6, 4, 6, 6, 9, 5, 16, 11, 34, 32, 47};
// Largest valid index, inclusive, so a coefficient has one level more than the number given here.
constexpr int kGainLargest[12] = {6, 12, 8, 14, 10, 19, 12, 31, 22, 56, 52, 138};
// Where the levels of a coefficient begin in kLowerGainLevels. The entries are running sums of
// largest index plus one: 0, then 0 + 7 = 7, then 7 + 13 = 20. They must be changed together with
// kGainLargest.
constexpr int kGainPosition[12] = {0, 7, 20, 29, 44, 55, 75, 88, 120, 143, 200, 253};
// Starting points handed to DecodeSymbolsStep. They are not the offsets above: coefficient 3
// starts at 7 while its offset is 6.
constexpr uint16_t kGainStart[12] = {3, 6, 4, 7, 5, 10, 6, 16, 11, 28, 26, 69};
// Boundaries for three model symbols. The encoder here writes symbol 0, and the decoder accepts no
// other.
constexpr uint16_t kModelCdf[4] = {0, 15434, 37548, 65535};
constexpr uint16_t kModelStart = 1;

/// Within each sub-frame, then across the six sub-frames; coefficients come out row major.
void ShapeForward(const double* x, double* c)
{
    double within[kLpcSubFrames * kVector];
    for (int s = 0; s < kLpcSubFrames; ++s)
        ApplyMatrix(tables::kLowerShapeWithin, kVector, x + s * kVector, within + s * kVector, false);
    // The stride picks the same ratio out of successive sub-frames: q = 2 reads elements 2, 20,
    // 38, 56, 74 and 92.
    for (int q = 0; q < kVector; ++q)
        ApplyMatrix(tables::kDct6, kLpcSubFrames, within + q, c + q, false, kVector);
}

// Applies the transposed matrices in the opposite order to ShapeForward. This inverts it as long
// as both matrices are orthonormal, which new tables would have to respect.
void ShapeBackward(const double* c, double* x)
{
    double within[kLpcSubFrames * kVector];
    for (int q = 0; q < kVector; ++q)
        ApplyMatrix(tables::kDct6, kLpcSubFrames, c + q, within + q, true, kVector);
    for (int s = 0; s < kLpcSubFrames; ++s)
        ApplyMatrix(tables::kLowerShapeWithin, kVector, within + s * kVector, x + s * kVector, true);
}

// The tables of all coefficients lie end to end in one array, and the start array tells where each
// begins.
const uint16_t* ShapeTable(int i)
{
    return tables::kLowerShapeCdf + tables::kLowerShapeCdfStart[i];
}
const uint16_t* GainTable(int i)
{
    return tables::kLowerGainCdf + tables::kLowerGainCdfStart[i];
}

// Looks up the level of each index, inverts the transforms and turns the ratios into predictor
// coefficients. Indices must already be in range, as they address the level table unchecked. Slot
// 0 of the records, the gain, is left alone.
void RebuildShape(const int* indices, double* lowRecords, double* highRecords)
{
    double c[kLowerShapeCoefficients];
    for (int i = 0; i < kLowerShapeCoefficients; ++i)
        c[i] = tables::kLowerShapeLevels[tables::kLowerShapePosition[i] + indices[i]];
    double x[kLowerShapeCoefficients];
    ShapeBackward(c, x);
    for (int s = 0; s < kLpcSubFrames; ++s) {
        // Divides by the scale and then adds the mean, the reverse of EncodeLowerLpcShape, which
        // subtracts the mean and then scales.
        double lar[kVector];
        for (int k = 0; k < kLowerOrder; ++k)
            lar[k] = x[s * kVector + k] / kLowerScale + tables::kLowerShapeMeans[s * kVector + k];
        for (int k = 0; k < kHigherOrder; ++k)
            lar[kLowerOrder + k] = x[s * kVector + kLowerOrder + k] / kUpperScale
                                   + tables::kLowerShapeMeans[s * kVector + kLowerOrder + k];
        LarToPolynomial(lar, kLowerOrder, lowRecords + s * kLowerRecord + 1);
        LarToPolynomial(lar + kLowerOrder, kHigherOrder, highRecords + s * kHigherRecord + 1);
    }
}

// Reads the gain in slot 0 of each record and yields twelve indices, without changing the records.
void QuantiseGains(const double* lowRecords, const double* highRecords, int* indices)
{
    double rotated[2][kLpcSubFrames];
    for (int s = 0; s < kLpcSubFrames; ++s) {
        // The floor of 1e-30 keeps the logarithm finite for a gain of zero. The factor 4 makes the
        // later rounding to whole numbers a step of a quarter in the natural logarithm.
        const double lo = 4 * (std::log(std::max(lowRecords[s * kLowerRecord], 1e-30)) + kLowerGainMeans[s]);
        const double hi = 4 * (std::log(std::max(highRecords[s * kHigherRecord], 1e-30)) + kUpperGainMeans[s]);
        rotated[0][s] = kRotation[0][0] * lo + kRotation[0][1] * hi;
        rotated[1][s] = kRotation[1][0] * lo + kRotation[1][1] * hi;
    }
    double transformed[2][kLpcSubFrames];
    for (int comp = 0; comp < 2; ++comp)
        ApplyMatrix(tables::kDct6, kLpcSubFrames, rotated[comp], transformed[comp], false);
    for (int j = 0; j < kLpcSubFrames; ++j) {
        for (int comp = 0; comp < 2; ++comp) {
            // The two rotated components alternate: j = 3 with component 1 is index 7.
            const int i = 2 * j + comp;
            // For coefficient 0, with offset 3 and largest index 6, a value of 2.6 rounds to 3 and
            // gives 6, while 5.2 would give 8 and is held at 6.
            indices[i] = static_cast<int>(
                std::clamp<long>(std::lround(transformed[comp][j]) + kGainOffset[i], 0L, long(kGainLargest[i])));
        }
    }
}

// Inverse of QuantiseGains up to the rounding. The exponential makes the rebuilt gains positive,
// and LatticeSynthesis later divides by them.
void RebuildGains(const int* indices, double* lowRecords, double* highRecords)
{
    double transformed[2][kLpcSubFrames];
    for (int j = 0; j < kLpcSubFrames; ++j)
        for (int comp = 0; comp < 2; ++comp)
            transformed[comp][j] = tables::kLowerGainLevels[kGainPosition[2 * j + comp] + indices[2 * j + comp]];
    double rotated[2][kLpcSubFrames];
    for (int comp = 0; comp < 2; ++comp)
        ApplyMatrix(tables::kDct6, kLpcSubFrames, transformed[comp], rotated[comp], true);
    for (int s = 0; s < kLpcSubFrames; ++s) {
        // The rotation is its own inverse.
        const double lo = kRotation[0][0] * rotated[0][s] + kRotation[1][0] * rotated[1][s];
        const double hi = kRotation[0][1] * rotated[0][s] + kRotation[1][1] * rotated[1][s];
        lowRecords[s * kLowerRecord] = std::exp(lo / 4 - kLowerGainMeans[s]);
        highRecords[s * kHigherRecord] = std::exp(hi / 4 - kUpperGainMeans[s]);
    }
}

} // namespace

void EncodeLowerLpcShape(double* lowRecords, double* highRecords, Bitstream& stream, LowerBandStoredFrame* stored,
                         int half)
{
    double x[kLowerShapeCoefficients];
    for (int s = 0; s < kLpcSubFrames; ++s) {
        double lar[kVector];
        // The ratios are taken from the coefficients behind the gain in slot 0: twelve of the
        // lower half-band, then six of the upper.
        PolynomialToLar(lowRecords + s * kLowerRecord + 1, kLowerOrder, lar);
        PolynomialToLar(highRecords + s * kHigherRecord + 1, kHigherOrder, lar + kLowerOrder);
        for (int k = 0; k < kLowerOrder; ++k)
            x[s * kVector + k] = (lar[k] - tables::kLowerShapeMeans[s * kVector + k]) * kLowerScale;
        for (int k = 0; k < kHigherOrder; ++k)
            x[s * kVector + kLowerOrder + k] =
                (lar[kLowerOrder + k] - tables::kLowerShapeMeans[s * kVector + kLowerOrder + k]) * kUpperScale;
    }
    double c[kLowerShapeCoefficients];
    ShapeForward(x, c);
    int indices[kLowerShapeCoefficients];
    // Round, shift to a non-negative index and clamp: a coefficient of -1.4 with an offset of 5
    // gives index 4.
    for (int i = 0; i < kLowerShapeCoefficients; ++i)
        indices[i] = static_cast<int>(std::clamp<long>(std::lround(c[i]) + tables::kLowerShapeOffset[i], 0L,
                                                       long(tables::kLowerShapeLargest[i])));
    EncodeLowerLpcShapeIndices(indices, stream);
    // From here on the caller's records hold what the decoder will rebuild, so the whitening
    // filters match the synthesis filters.
    RebuildShape(indices, lowRecords, highRecords);
    // The gains in the copied records are still unquantised, because they are coded in a later
    // step.
    if (stored != nullptr) {
        std::copy(indices, indices + kLowerShapeCoefficients, stored->lpcShapeIndex[half]);
        std::copy(lowRecords, lowRecords + kLpcSubFrames * kLowerRecord, stored->lowerPolynomials[half]);
        std::copy(highRecords, highRecords + kLpcSubFrames * kHigherRecord, stored->upperPolynomials[half]);
    }
}

void EncodeLowerLpcShapeIndices(const int* indices, Bitstream& stream)
{
    // The model symbol is written here rather than by the callers, so a stored packet gets it as
    // well.
    EncodeSymbol(stream, 0, kModelCdf);
    const uint16_t* shapeTables[kLowerShapeCoefficients];
    for (int i = 0; i < kLowerShapeCoefficients; ++i)
        shapeTables[i] = ShapeTable(i);
    EncodeSymbols(stream, indices, shapeTables, kLowerShapeCoefficients);
}

// Overwrites the gains with their quantised values, so a caller that wants to code again at
// another level must first put the unquantised gains back. The stored indices are replaced on
// every call and end up as those of the last one.
void EncodeLowerLpcGains(double* lowRecords, double* highRecords, Bitstream& stream, LowerBandStoredFrame* stored,
                         int half)
{
    int indices[kLowerGainCoefficients];
    QuantiseGains(lowRecords, highRecords, indices);
    EncodeLowerLpcGainIndices(indices, stream);
    RebuildGains(indices, lowRecords, highRecords);
    if (stored != nullptr)
        std::copy(indices, indices + kLowerGainCoefficients, stored->lpcGainIndex[half]);
}

void EncodeLowerLpcGainIndices(const int* indices, Bitstream& stream)
{
    const uint16_t* gainTables[kLowerGainCoefficients];
    for (int i = 0; i < kLowerGainCoefficients; ++i)
        gainTables[i] = GainTable(i);
    EncodeSymbols(stream, indices, gainTables, kLowerGainCoefficients);
}

// Gives the indices without writing to a stream or rebuilding the gains, for coding a stored
// packet at a lower level.
void RequantiseLowerLpcGains(const double* lowRecords, const double* highRecords, int* indices)
{
    QuantiseGains(lowRecords, highRecords, indices);
}

// Reads model symbol, shape and gains in the order the encoder writes them. The records are filled
// after all checks have passed, so a failure leaves them untouched.
int DecodeLowerLpc(Bitstream& stream, double* lowRecords, double* highRecords)
{
    const uint16_t* model = kModelCdf;
    int modelSymbol = -1;
    if (DecodeSymbolsStep(stream, &model, &kModelStart, &modelSymbol, 1) < 0 || modelSymbol != 0)
        return kLowerLpcFailed;
    const uint16_t* shapeTables[kLowerShapeCoefficients];
    uint16_t shapeStarts[kLowerShapeCoefficients];
    for (int i = 0; i < kLowerShapeCoefficients; ++i) {
        shapeTables[i] = ShapeTable(i);
        // The search starts at the index that stands for a coefficient rounded to zero.
        shapeStarts[i] = static_cast<uint16_t>(tables::kLowerShapeOffset[i]);
    }
    int shape[kLowerShapeCoefficients];
    if (DecodeSymbolsStep(stream, shapeTables, shapeStarts, shape, kLowerShapeCoefficients) < 0)
        return kLowerLpcFailed;
    const uint16_t* gainTables[kLowerGainCoefficients];
    for (int i = 0; i < kLowerGainCoefficients; ++i)
        gainTables[i] = GainTable(i);
    int gains[kLowerGainCoefficients];
    if (DecodeSymbolsStep(stream, gainTables, kGainStart, gains, kLowerGainCoefficients) < 0)
        return kLowerLpcFailed;
    // The rebuild functions use the indices to address the level tables, so a value out of range
    // has to be turned away before them.
    for (int i = 0; i < kLowerShapeCoefficients; ++i) {
        if (shape[i] < 0 || shape[i] > tables::kLowerShapeLargest[i])
            return kLowerLpcFailed;
    }
    for (int i = 0; i < kLowerGainCoefficients; ++i) {
        if (gains[i] < 0 || gains[i] > kGainLargest[i])
            return kLowerLpcFailed;
    }
    RebuildShape(shape, lowRecords, highRecords);
    RebuildGains(gains, lowRecords, highRecords);
    return 0;
}

} // namespace ztav::awsc
