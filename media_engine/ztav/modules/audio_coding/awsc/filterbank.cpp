/*
 * Splits 480-sample frames into two half-rate bands and joins them again, using pairs of
 * first-order all-pass sections on the odd and even samples. SplitBands filters backward in time
 * over the frame and a short tail of the previous one, then forward; MergeBands adds the remaining
 * forward sections, so the phase shifts of the two directions largely cancel. Both keep filter
 * memory in a caller-owned state, so frames must arrive in order and a new signal needs a reset
 * first. The rest are stand-alone double-precision helpers: pole and zero filters,
 * autocorrelation, coefficient scaling, a decimator and a high-pass.
 */
#include "media_engine/ztav/modules/audio_coding/awsc/filterbank.h"

#include <algorithm>
#include <cstring>

namespace ztav::awsc {
namespace {

constexpr float kChannel1[2] = {0.0347f, 0.3826f};
constexpr float kChannel2[2] = {0.1544f, 0.744f};
// The coefficients of both channels merged in ascending order, so one backward run covers the
// sections of kChannel1 and kChannel2 together.
constexpr float kComposite[4] = {0.0347f, 0.1544f, 0.3826f, 0.744f};
// Backward-to-forward state transfer; row k takes entries 2k to 2k + 3, so the rows overlap.
constexpr float kTransfer1[6] = {-0.0015867851f, 0.0012715781f, -0.0010480568f,
                                 0.00084837247f, 0.0013446799f, -0.0010775655f};
constexpr float kTransfer2[6] = {-0.0017068604f, 0.0013678011f, -0.0011273653f,
                                 0.00091257057f, 0.0010309428f, -0.00082615076f};

// Runs y[n] = c * x[n] + x[n-1] - c * y[n-1] in place with a single state, which the caller keeps
// to continue across blocks. With stride 2 only positions 0, 2, 4 and so on below length change.
template <typename T>
void AllpassSection(T* values, int length, T c, T& s, int stride = 1)
{
    for (int i = 0; i < length; i += stride) {
        const T x = values[i];
        const T y = c * x + s;
        s = x - c * y;
        values[i] = y;
    }
}

/// The composite all-pass of four sections from zero states; answers the final states.
void Composite(float* values, int length, float* states)
{
    for (int section = 0; section < 4; ++section)
        AllpassSection(values, length, kComposite[section], states[section]);
}

// buffer is in time order: 24 values from the previous frame's tail, then 240 from the current
// frame. states is taken after the current frame's values only, before the tail is filtered.
struct BackwardPass
{
    float buffer[kHalfBandSamples + kLookahead];
    float states[4];
};

// Filters every second sample from the newest to the oldest. With firstSample 479, v[0] is y[479]
// and v[239] is y[1]; the results are written back reversed, so v[0] lands in buffer[263] and
// v[239] in buffer[24].
void RunBackward(const float* y, int firstSample, float* lookahead, BackwardPass& pass)
{
    float v[kHalfBandSamples];
    for (int k = 0; k < kHalfBandSamples; ++k)
        v[k] = y[firstSample - 2 * k];
    std::fill_n(pass.states, 4, 0.0f);
    Composite(v, kHalfBandSamples, pass.states);
    for (int k = 0; k < kHalfBandSamples; ++k)
        pass.buffer[kLookahead + kHalfBandSamples - 1 - k] = v[k];
    // The backward run carries on into the older tail with a copy of the states, because
    // SplitBands needs pass.states as they were at the frame boundary.
    float states[4];
    std::copy(pass.states, pass.states + 4, states);
    Composite(lookahead, kLookahead, states);
    for (int k = 0; k < kLookahead; ++k)
        pass.buffer[kLookahead - 1 - k] = lookahead[k];
    // Composite has overwritten the old tail, so it can now be replaced by this frame's 24 newest
    // unfiltered samples, newest first, ready for the next call.
    for (int k = 0; k < kLookahead; ++k)
        lookahead[k] = y[firstSample - 2 * k];
}

// Second-order high-pass: w is the recursive part, and y folds its feedback into the two small
// coefficients. A constant input settles at about 0.025 of its level.
void HighPassStep(float x, float* s, float& y)
{
    y = x - 0.051018260f * s[0] + 0.050154839f * s[1];
    const float w = x + 1.9489596f * s[0] - 0.94984514f * s[1];
    s[1] = s[0];
    s[0] = w;
}

void MergeHighPass(float* values, int length, float* s, float a1, float a2, float b1, float b2)
{
    for (int i = 0; i < length; ++i) {
        // The input is saved because values[i] is overwritten before w is computed from it.
        const float x = values[i];
        values[i] = x + a1 * s[0] - a2 * s[1];
        const float w = x + b1 * s[0] - b2 * s[1];
        s[1] = s[0];
        s[0] = w;
    }
}

} // namespace

void ResetAnalysisBank(AnalysisBankState& state)
{
    std::memset(&state, 0, sizeof state);
}

void ResetSynthesisBank(SynthesisBankState& state)
{
    std::memset(&state, 0, sizeof state);
}

void SplitBands(const float* input, float* low, float* high, double* lowLookahead, double* highLookahead,
                AnalysisBankState& state)
{
    float y[kFrameSamples];
    for (int n = 0; n < kFrameSamples; ++n)
        HighPassStep(input[n], state.highPass, y[n]);

    BackwardPass channel1;
    BackwardPass channel2;
    // Channel 1 takes the odd samples 479 to 1 and channel 2 the even samples 478 to 0; MergeBands
    // puts them back in the same positions.
    RunBackward(y, kFrameSamples - 1, state.lookaheadBuffer1, channel1);
    RunBackward(y, kFrameSamples - 2, state.lookaheadBuffer2, channel2);

    // The forward states are corrected from the backward end states before the forward sections
    // run; they are added to, not replaced, as they carry over from the previous frame.
    for (int k = 0; k < 2; ++k) {
        for (int n = 0; n < 4; ++n) {
            state.forward1[k] += kTransfer1[2 * k + n] * channel1.states[n];
            state.forward2[k] += kTransfer2[2 * k + n] * channel2.states[n];
        }
    }
    // Only the first 240 of the 264 values are used: the old 24 and this frame's oldest 216. That
    // makes the bands lag by 24 half-rate samples, or 48 input samples. The newest 24 are filtered
    // again in the next call, with later samples behind them.
    AllpassSection(channel1.buffer, kHalfBandSamples, kChannel1[0], state.forward1[0]);
    AllpassSection(channel1.buffer, kHalfBandSamples, kChannel1[1], state.forward1[1]);
    AllpassSection(channel2.buffer, kHalfBandSamples, kChannel2[0], state.forward2[0]);
    AllpassSection(channel2.buffer, kHalfBandSamples, kChannel2[1], state.forward2[1]);
    for (int k = 0; k < kHalfBandSamples; ++k) {
        low[k] = 0.5f * (channel1.buffer[k] + channel2.buffer[k]);
        high[k] = 0.5f * (channel1.buffer[k] - channel2.buffer[k]);
    }

    // The undelayed bands come from a forward-only pass over the same high-passed samples, with
    // states of its own so that the delayed path is not disturbed.
    float c1[kHalfBandSamples];
    float c2[kHalfBandSamples];
    for (int m = 0; m < kHalfBandSamples; ++m) {
        c1[m] = y[2 * m + 1];
        c2[m] = y[2 * m];
    }
    AllpassSection(c1, kHalfBandSamples, kChannel1[0], state.lookaheadPass1[0]);
    AllpassSection(c1, kHalfBandSamples, kChannel1[1], state.lookaheadPass1[1]);
    AllpassSection(c2, kHalfBandSamples, kChannel2[0], state.lookaheadPass2[0]);
    AllpassSection(c2, kHalfBandSamples, kChannel2[1], state.lookaheadPass2[1]);
    for (int m = 0; m < kHalfBandSamples; ++m) {
        lowLookahead[m] = 0.5f * (c1[m] + c2[m]);
        highLookahead[m] = 0.5f * (c1[m] - c2[m]);
    }
}

void MergeBands(const float* low, const float* high, float* output, SynthesisBankState& state)
{
    float sum[kHalfBandSamples];
    float difference[kHalfBandSamples];
    for (int k = 0; k < kHalfBandSamples; ++k) {
        // The sum undoes the halving and restores channel 1, the difference channel 2. Each then
        // gets the other channel's coefficients, so both have passed all four sections forward.
        sum[k] = low[k] + high[k];
        difference[k] = low[k] - high[k];
    }
    AllpassSection(sum, kHalfBandSamples, kChannel2[0], state.sum[0]);
    AllpassSection(sum, kHalfBandSamples, kChannel2[1], state.sum[1]);
    AllpassSection(difference, kHalfBandSamples, kChannel1[0], state.difference[0]);
    AllpassSection(difference, kHalfBandSamples, kChannel1[1], state.difference[1]);
    for (int k = 0; k < kHalfBandSamples; ++k) {
        output[2 * k] = difference[k];
        output[2 * k + 1] = sum[k];
    }
    MergeHighPass(output, kFrameSamples, state.highPass1, 0.017010493f, 0.017042045f, 1.9970105f, 0.99714202f);
    MergeHighPass(output, kFrameSamples, state.highPass2, 0.0064529451f, 0.0066243554f, 1.9864529f, 0.98672438f);
}

void PoleFilter(double* x, const double* a, int length, int order)
{
    const bool unity = a[0] > 0.9999 && a[0] < 1.0001;
    const double g = unity ? 1.0 : 1.0 / a[0];
    for (int n = 0; n < length; ++n) {
        double value = g * x[n];
        for (int k = 1; k <= order; ++k)
            value -= g * a[k] * x[n - k];
        x[n] = value;
    }
}

// The output must not overlap the input, since later samples still read earlier unfiltered inputs.
void ZeroFilter(const double* input, const double* b, int length, int order, double* output)
{
    for (int n = 0; n < length; ++n) {
        double value = b[0] * input[n];
        for (int k = 1; k <= order; ++k)
            value += b[k] * input[n - k];
        output[n] = value;
    }
}

// Needs history before both arrays: order values before input for the zeros and order earlier
// results before output for the poles.
void PoleZeroFilter(const double* input, const double* b, const double* a, int length, int order, double* output)
{
    ZeroFilter(input, b, length, order, output);
    PoleFilter(output, a, length, order);
}

// Fills order + 1 entries. A lag of length or more has no pairs and gives 0.
void Autocorrelate(double* r, const double* x, int length, int order)
{
    for (int lag = 0; lag <= order; ++lag) {
        double sum = 0;
        for (int n = 0; n + lag < length; ++n)
            sum += x[n] * x[n + lag];
        r[lag] = sum;
    }
}

// Scales entry i by factor to the power i: with 0.9 the weights are 1, 0.9, 0.81. The first entry
// is unchanged, and out may be the same array as in.
void ExpandBandwidth(double* out, const double* in, double factor, int length)
{
    double power = 1.0;
    for (int i = 0; i < length; ++i) {
        out[i] = in[i] * power;
        power *= factor;
    }
}

void AllpassPairEven(double* values, double c0, double c1, int length, double* states)
{
    AllpassSection(values, length, c0, states[0], 2);
    AllpassSection(values, length, c1, states[1], 2);
}

// Handles at most 480 inputs and needs at least one. The block is shifted by one sample: with 6
// inputs, u holds the saved sample and inputs 0 to 4, while input 5 waits in state[4]. The two
// channels are added without halving, so a constant input comes out at twice its level.
void HalveRate(const double* input, double* state, int length, double* output)
{
    double u[kFrameSamples];
    const int n = std::min(length, kFrameSamples);
    u[0] = state[4];
    std::copy(input, input + n - 1, u + 1);
    state[4] = input[n - 1];
    AllpassSection(u + 1, n - 1, double(kChannel1[0]), state[0], 2);
    AllpassSection(u + 1, n - 1, double(kChannel1[1]), state[1], 2);
    AllpassSection(u, n, double(kChannel2[0]), state[2], 2);
    AllpassSection(u, n, double(kChannel2[1]), state[3], 2);
    for (int k = 0; k < n / 2; ++k)
        output[k] = u[2 * k] + u[2 * k + 1];
}

void PitchHighPass(const double* input, double* output, double* state, int length)
{
    for (int n = 0; n < length; ++n) {
        const double x = input[n];
        const double y = x + state[1];
        // state[1] is updated first because it needs the old state[0].
        state[1] = state[0] - 1.9952459171827 * x + 1.86864659625574 * y;
        state[0] = 0.996004 * x - 0.8836 * y;
        output[n] = y;
    }
}

} // namespace ztav::awsc
