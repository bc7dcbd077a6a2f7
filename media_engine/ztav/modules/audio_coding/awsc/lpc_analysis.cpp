/*
 * Estimates short-term predictors and their gains from a sliding windowed buffer, and runs the
 * lattice filters that whiten a half-band and restore it. LowerBandLpc produces records of a gain
 * followed by coefficients, and the lattice filters consume records of that layout, one per
 * sub-frame. For the upper band, UpperBandLpc leaves autocorrelations and scales behind, from
 * which UpperBandLpcGains later computes the gains. The buffers, smoothed correlations and filter
 * memories persist between calls, so the state needs ResetLpcState before its first use and the
 * signal must arrive in order.
 */
#include "media_engine/ztav/modules/audio_coding/awsc/lpc_analysis.h"

#include "media_engine/ztav/modules/audio_coding/awsc/filterbank.h"
#include "media_engine/ztav/modules/audio_coding/awsc/tables/lpc_window_table.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace ztav::awsc {
namespace {

// Added to the residual's amplitude before dividing, which limits a gain to about 25 times the
// target even if the residual is zero.
constexpr double kGainFloor = 0.03981071705534971; // 10^-1.4
constexpr int kBuffer = 256;

// Turns decibels into an amplitude ratio and divides by a constant: 20 dB gives 10 / 3.46, about
// 2.89.
double TargetScale(double snrDb)
{
    return std::pow(10.0, 0.05 * snrDb) / 3.46;
}

// Energy left after filtering a signal of autocorrelation r with the predictor a, as a quadratic
// form. Unlike the error from LevinsonDurbin, it also holds for coefficients changed afterwards,
// such as by bandwidth expansion. It needs a[0] = 1.
double ResidualEnergy(const double* a, const double* r, int order)
{
    double sum = 0;
    for (int j = 0; j <= order; ++j)
        for (int n = 0; n <= order; ++n)
            sum += a[j] * r[std::abs(j - n)] * a[n];
    return sum;
}

void ShiftIn(double* buffer, const double* samples)
{
    // The source and target ranges overlap, which calls for memmove rather than memcpy.
    std::memmove(buffer, buffer + kLpcSubFrameSamples, sizeof(double) * (kBuffer - kLpcSubFrameSamples));
    std::copy(samples, samples + kLpcSubFrameSamples, buffer + kBuffer - kLpcSubFrameSamples);
}

void Windowed(const double* buffer, double* out)
{
    for (int i = 0; i < kBuffer; ++i)
        out[i] = buffer[i] * tables::kLpcWindow[i];
}

// The small constant keeps the energy of silence above zero, as Fluctuation divides by it and
// takes logarithms.
double BlockEnergy(const double* x)
{
    return 0.0001 + std::inner_product(x, x + 60, x, 0.0);
}

// Mean absolute change in decibels from block to block. With a previous energy of 10 and blocks of
// 10, 100, 100 and 100 the changes are 0, 10, 0 and 0, giving 2.5.
double Fluctuation(const double* energies, double previous)
{
    double sum = std::fabs(10 * std::log10(energies[0] / previous));
    for (int j = 1; j < 4; ++j)
        sum += std::fabs(10 * std::log10(energies[j] / energies[j - 1]));
    return sum / 4;
}

/// The lattice's sines and cosines, and the gain times the product of the cosines, of one record.
double LatticeOf(const double* record, int order, float* s, float* c)
{
    // A copy, because PolyToLattice overwrites the coefficients it is given.
    double a[kLowerOrder + 1];
    a[0] = 1;
    std::copy(record + 1, record + 1 + order, a + 1);
    PolyToLattice(a, order, s, c);
    double gain = static_cast<float>(record[0]);
    for (int k = 0; k < order; ++k)
        gain *= c[k];
    return gain;
}

} // namespace

void ResetLpcState(LpcState& state)
{
    std::memset(&state, 0, sizeof state);
    // Must not be zero, since the first call of Fluctuation divides by it.
    state.previousEnergy = 10;
}

// Solves for the predictor one order at a time, leaving the reflection coefficients in k and
// returning the remaining error energy. Nearly zero energy gives a predictor that passes the
// signal unchanged. For r = {1, 0.5} and order 1, k[0] and a[1] are -0.5 and the error is 0.75.
double LevinsonDurbin(double* a, double* k, const double* r, int order)
{
    a[0] = 1;
    if (r[0] < 1e-10) {
        std::fill(k, k + order, 0.0);
        std::fill(a + 1, a + 1 + order, 0.0);
        return 0;
    }
    a[1] = k[0] = -r[1] / r[0];
    double error = r[0] + r[1] * k[0];
    for (int m = 1; m < order; ++m) {
        double b = r[m + 1];
        for (int j = 1; j <= m; ++j)
            b += a[j] * r[m + 1 - j];
        k[m] = -b / error;
        // Updates in place from both ends, reading both old values before either is written. For
        // odd m the middle coefficient pairs with itself and is updated once: m = 3 handles 1 with
        // 3, then 2 alone.
        for (int j = 1; j <= (m + 1) / 2; ++j) {
            const double low = a[j];
            const double high = a[m + 1 - j];
            if (j == m + 1 - j) {
                a[j] = low + k[m] * low;
            } else {
                a[j] = low + k[m] * high;
                a[m + 1 - j] = high + k[m] * low;
            }
        }
        a[m + 1] = k[m];
        // As b equals -k[m] times the error, this multiplies the error by 1 - k[m]^2.
        error += b * k[m];
    }
    return error;
}

// Steps the polynomial down one order at a time; s receives the reflection coefficients and c the
// matching cosines. The input is used as work space. For a = {1, -0.9, 0.5}, s[1] is 0.5 and c2 is
// 0.75, so the next coefficient is (-0.9 + 0.45) / 0.75 = -0.6, which gives s[0] = -0.6 and c[0] =
// 0.8.
void PolyToLattice(double* a, int order, float* s, float* c)
{
    float t[kLowerOrder + 1];
    s[order - 1] = static_cast<float>(a[order]);
    float c2 = 1.0f - s[order - 1] * s[order - 1];
    c[order - 1] = std::sqrt(std::max(c2, 0.0f));
    for (int m = order - 1; m >= 1; --m) {
        for (int j = 1; j <= m; ++j)
            t[j] = (static_cast<float>(a[j]) - s[m] * static_cast<float>(a[m - j + 1])) / c2;
        // Copied back after the whole pass, because each new value needs two old ones. The last
        // one, t[m], becomes the next reflection coefficient.
        for (int j = 1; j < m; ++j)
            a[j] = t[j];
        s[m - 1] = t[m];
        c2 = 1.0f - s[m - 1] * s[m - 1];
        c[m - 1] = std::sqrt(std::max(c2, 0.0f));
    }
}

// Whitens one half-band through a normalised lattice, with f running forward and g backward
// through the stages. G holds the last backward value of each stage, so the filter runs on without
// a break when the coefficients change at a sub-frame or a new call begins.
void LatticeAnalysis(int order, float* F, float* G, const float* input, const double* records, double* output)
{
    float s[kLowerOrder];
    float c[kLowerOrder];
    float ic[kLowerOrder];
    float f[kLowerOrder + 1][kLpcSubFrameSamples];
    float g[kLowerOrder + 1][kLpcSubFrameSamples];
    for (int u = 0; u < kLpcSubFrames; ++u) {
        const double gain = LatticeOf(records + u * (order + 1), order, s, c);
        for (int k = 0; k < order; ++k)
            ic[k] = c[k] != 0 ? 1.0f / c[k] : 0.0f;
        for (int n = 0; n < kLpcSubFrameSamples; ++n)
            f[0][n] = g[0][n] = input[kLpcSubFrameSamples * u + n];
        // Sample 0 takes its delayed backward values from G; the later samples find theirs in g.
        for (int i = 1; i <= order; ++i) {
            f[i][0] = ic[i - 1] * (f[i - 1][0] + s[i - 1] * G[i - 1]);
            g[i][0] = c[i - 1] * G[i - 1] + s[i - 1] * f[i][0];
        }
        for (int k = 0; k < order; ++k) {
            for (int n = 0; n < kLpcSubFrameSamples - 1; ++n) {
                f[k + 1][n + 1] = ic[k] * (f[k][n + 1] + s[k] * g[k][n]);
                g[k + 1][n + 1] = c[k] * g[k][n] + s[k] * f[k + 1][n + 1];
            }
        }
        // Each stage has divided by its cosine. The product of cosines inside the gain cancels
        // that, leaving the residual times the record's own gain.
        for (int n = 0; n < kLpcSubFrameSamples; ++n)
            output[kLpcSubFrameSamples * u + n] = gain * f[order][n];
        for (int i = 0; i <= order; ++i) {
            F[i] = f[i][kLpcSubFrameSamples - 1];
            G[i] = g[i][kLpcSubFrameSamples - 1];
        }
    }
}

// Solves the equations of LatticeAnalysis for the input, going from the highest stage down. Given
// the same records and matching memories, it restores the signal up to rounding and whatever
// quantisation happened in between.
void LatticeSynthesis(int order, float* F, float* G, const double* input, const double* records, float* output)
{
    float s[kLowerOrder];
    float c[kLowerOrder];
    float f[kLowerOrder + 1][kLpcSubFrameSamples];
    float g[kLowerOrder + 1][kLpcSubFrameSamples];
    for (int u = 0; u < kLpcSubFrames; ++u) {
        const double gain = LatticeOf(records + u * (order + 1), order, s, c);
        // A gain of zero silences the input of this sub-frame instead of dividing by zero.
        const double inverse = gain != 0 ? 1.0 / gain : 0.0;
        for (int n = 0; n < kLpcSubFrameSamples; ++n)
            f[order][n] = static_cast<float>(input[kLpcSubFrameSamples * u + n] * inverse);
        for (int i = order - 1; i >= 0; --i) {
            f[i][0] = c[i] * f[i + 1][0] - s[i] * G[i];
            g[i + 1][0] = s[i] * f[i + 1][0] + c[i] * G[i];
        }
        g[0][0] = f[0][0];
        // Goes sample by sample, not stage by stage as the analysis does: the backward values that
        // the next sample needs depend on the output of the present one.
        for (int n = 0; n < kLpcSubFrameSamples - 1; ++n) {
            for (int k = order - 1; k >= 0; --k) {
                f[k][n + 1] = c[k] * f[k + 1][n + 1] - s[k] * g[k][n];
                g[k + 1][n + 1] = s[k] * f[k + 1][n + 1] + c[k] * g[k][n];
            }
            g[0][n + 1] = f[0][n + 1];
        }
        for (int n = 0; n < kLpcSubFrameSamples; ++n)
            output[kLpcSubFrameSamples * u + n] = f[0][n];
        for (int i = 0; i <= order; ++i) {
            F[i] = f[i][kLpcSubFrameSamples - 1];
            G[i] = g[i][kLpcSubFrameSamples - 1];
        }
    }
}

// Gives a scale between about 0.25 and 1. Steady energy without pitch gives exp(-1.4), or 0.247;
// energy changes or pitch raise it, and a mean pitch gain of 0.25 alone already gives about 0.94.
// The last block's energy is kept for the next call.
void LowerBandVarScale(const double* x, const int16_t* pitchGainsQ12, double& previousEnergy, double& scale)
{
    double energies[4];
    for (int j = 0; j < 4; ++j)
        energies[j] = BlockEnergy(x + 12 + 60 * j);
    const double d = Fluctuation(energies, previousEnergy);
    const float g = (pitchGainsQ12[0] + pitchGainsQ12[1] + pitchGainsQ12[2] + pitchGainsQ12[3]) * 0.25f / 4096.0f;
    scale = std::exp(-1.4 * std::exp(-200.0 * g * g * g) / (1 + 0.4 * d));
    previousEnergy = energies[3];
}

// Like the lower-band version but without a pitch term, so energy changes alone raise the scale.
double UpperBandVarScale(const double* x, double& previousEnergy, double& scale)
{
    double energies[4];
    for (int j = 0; j < 4; ++j)
        energies[j] = BlockEnergy(x + 60 * j);
    const double d = Fluctuation(energies, previousEnergy);
    scale = std::exp(-1.4 / (1 + 0.4 * d));
    previousEnergy = energies[3];
    return energies[3];
}

void LowerBandLpc(const double* low, const double* high, LpcState& state, const int16_t* pitchGainsQ12,
                  double* lowRecords, double* highRecords, double snrDb)
{
    const double target = TargetScale(snrDb);
    double v = 0;
    LowerBandVarScale(low, pitchGainsQ12, state.previousEnergy, v);
    // With v between about 0.25 and 1, the tilt lies between about 0.22 and 0.35.
    const double aa = 0.35 * (0.5 + 0.5 * v);
    // Replaces the end of the buffer with the start of the present signal, before the loop shifts
    // in what follows it.
    std::copy(low, low + kLookahead, state.lowBuffer + 232);

    double windowed[kBuffer];
    double r[kLowerOrder + 2];
    double h[kHigherOrder + 1];
    double r2[kLowerOrder + 1];
    double a[kLowerOrder + 1];
    double b[kHigherOrder + 1];
    double k[kLowerOrder];
    for (int sub = 0; sub < kLpcSubFrames; ++sub) {
        ShiftIn(state.lowBuffer, low + kLookahead + kLpcSubFrameSamples * sub);
        ShiftIn(state.highBuffer, high + kLpcSubFrameSamples * sub);
        Windowed(state.lowBuffer, windowed);
        // One lag more than the predictor order, because the tilt below reads r[n + 1] up to the
        // highest n.
        Autocorrelate(r, windowed, kBuffer, kLowerOrder + 1);
        Windowed(state.highBuffer, windowed);
        Autocorrelate(h, windowed, kBuffer, kHigherOrder);

        // Tilt the low band's spectrum down towards high frequencies, and lift the high band.
        r2[0] = (1 + aa * aa) * r[0] - 2 * aa * r[1];
        for (int n = 1; n <= kLowerOrder; ++n)
            r2[n] = (1 + aa * aa) * r[n] - aa * (r[n - 1] + r[n + 1]);
        for (int n = 0; n <= kHigherOrder; ++n)
            h[n] *= (1 + aa) * (1 + aa);
        // A trace of white noise keeps silence above the limit at which LevinsonDurbin gives up.
        r2[0] += 1e-6;
        h[0] += 1e-6;
        // Mixes in a very small share of the past: the result is 0.9999 of the present correlation
        // plus 0.000099 of the old state.
        for (int n = 0; n <= kLowerOrder; ++n) {
            state.lowCorrelation[n] = 0.01 * state.lowCorrelation[n] + r2[n];
            r2[n] = 0.0099 * state.lowCorrelation[n] + 0.99 * r2[n];
        }
        for (int n = 0; n <= kHigherOrder; ++n) {
            state.highCorrelation[n] = 0.01 * state.highCorrelation[n] + h[n];
            h[n] = 0.0099 * state.highCorrelation[n] + 0.99 * h[n];
        }
        LevinsonDurbin(a, k, r2, kLowerOrder);
        LevinsonDurbin(b, k, h, kHigherOrder);
        // Done before the residual energies are computed, so that the gains fit the coefficients
        // that go into the records.
        ExpandBandwidth(a, a, 0.9, kLowerOrder + 1);
        ExpandBandwidth(b, b, 0.8, kHigherOrder + 1);

        double* lowRecord = lowRecords + sub * kLowerRecord;
        double* highRecord = highRecords + sub * kHigherRecord;
        // A smaller v lowers the gain and so makes quantisation coarser. With a residual energy of
        // 4 and v = 0.5 the gain is the target divided by 2 / 0.5 + 0.04. The max keeps rounding
        // errors from putting a negative value under the root.
        lowRecord[0] = target / (std::sqrt(std::max(ResidualEnergy(a, r2, kLowerOrder), 0.0)) / v + kGainFloor);
        highRecord[0] = target / (std::sqrt(std::max(ResidualEnergy(b, h, kHigherOrder), 0.0)) / v + kGainFloor);
        std::copy(a + 1, a + 1 + kLowerOrder, lowRecord + 1);
        std::copy(b + 1, b + 1 + kHigherOrder, highRecord + 1);
    }
}

// Uses the low buffer and the previous energy of the state, the same fields as LowerBandLpc, so
// the upper band needs a state of its own. At 12 kHz the predictors come from sub-frames 0 and 5
// of six; otherwise from 3, 7 and 11 of twelve.
void UpperBandLpc(const double* x, LpcState& state, double* predictors, double* rows, double* scales, int bandwidthKHz)
{
    UpperBandVarScale(x, state.previousEnergy, scales[0]);
    const int subFrames = bandwidthKHz == 12 ? 6 : 12;
    double windowed[kBuffer];
    double a[kUpperOrder + 1];
    double k[kUpperOrder];
    int produced = 0;
    for (int sub = 0; sub < subFrames; ++sub) {
        // The second scale continues from the energy that the first call left in the state. At 12
        // kHz this point is not reached and scales[1] stays unwritten.
        if (sub == 6)
            UpperBandVarScale(x + 240, state.previousEnergy, scales[1]);
        ShiftIn(state.lowBuffer, x + kLpcSubFrameSamples * sub);
        Windowed(state.lowBuffer, windowed);
        double* row = rows + sub * kUpperRecord;
        // The correlations are kept for every sub-frame, even without a predictor, because
        // UpperBandLpcGains needs them all. The noise term below goes into a copy.
        Autocorrelate(row, windowed, kBuffer, kUpperOrder);
        const bool produce = bandwidthKHz == 12 ? (sub == 0 || sub == 5) : (sub + 1) % 4 == 0;
        if (!produce)
            continue;
        double r[kUpperOrder + 1];
        std::copy(row, row + kUpperRecord, r);
        r[0] += 1e-6;
        LevinsonDurbin(a, k, r, kUpperOrder);
        // Coefficient n is multiplied by 0.9 to the power n: 0.9, 0.81, 0.729 and so on.
        double factor = 0.9;
        for (int n = 1; n <= kUpperOrder; ++n, factor *= 0.9)
            predictors[produced * kUpperOrder + n - 1] = a[n] * factor;
        ++produced;
    }
}

void UpperBandLpcGains(const double* predictors, int subFrames, double* gains, const double* rows, const double* scales,
                       double snrDb)
{
    const double target = TargetScale(snrDb);
    for (int j = 0; j < subFrames; ++j) {
        // Here the predictors come as one record per sub-frame, with slot 0 skipped, not in the
        // packed form that UpperBandLpc writes.
        const double* vector = predictors + j * kUpperRecord;
        double a[kUpperOrder + 1] = {1, vector[1], vector[2], vector[3], vector[4]};
        // The first scale covers sub-frames 0 to 5 and the second those from 6 on, as UpperBandLpc
        // measured them.
        const double scale = j >= 6 ? scales[1] : scales[0];
        const double residual = ResidualEnergy(a, rows + j * kUpperRecord, kUpperOrder);
        gains[j] = target / (std::sqrt(std::max(residual, 0.0)) / scale + kGainFloor);
    }
}

} // namespace ztav::awsc
