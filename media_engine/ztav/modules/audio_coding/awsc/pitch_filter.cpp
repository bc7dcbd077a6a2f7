/*
 * Runs a long-term filter over a 240-sample frame: each output is the input minus a gain-scaled,
 * interpolated and smoothed copy of the signal about one lag earlier. The filtering entry points
 * differ in the mode, length and gain array they hand to PitchFilterRun, which ramps lag and gain
 * in 12-sample steps while FilterSamples does the arithmetic. History carries over in
 * PitchFilterState, so it must be reset first, frames must come in order, and one state must serve
 * one direction, since synthesis stores a gain already scaled by -1.3.
 */
#include "media_engine/ztav/modules/audio_coding/awsc/pitch_filter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ztav::awsc {
namespace {

enum class Mode { Analysis, Synthesis, Lookahead, GainProbe };

constexpr int kTaps = 9;
constexpr int kSteps = 5;
constexpr int kStepSamples = 12;
// Symmetric about index 2 with a sum of 1, so the smoothing keeps the level of a constant signal
// and adds two samples of delay, which StepFor allows for.
constexpr double kDamping[5] = {-0.07, 0.25, 0.64, 0.25, -0.07};
// FilterSamples subtracts the pitch term, so the minus sign turns it into an addition: a gain of
// 0.4 becomes -0.52.
constexpr double kSynthesisGain = -1.3;

// Row 4 passes tap 4 unchanged. Lower rows lean towards the older tap 3 and higher ones towards
// the newer tap 5, an eighth of a sample per row.
constexpr double kFractional[8][kTaps] = {
    {-0.02239172458614, 0.06653315052934, -0.16515880017569, 0.60701333734125, 0.64671399919202, -0.20249000396417,
     0.09926548334755, -0.04765933793109, 0.01754159521746},
    {-0.01985640750434, 0.05816126837866, -0.13991265473714, 0.44560418147643, 0.79117042386876, -0.20266133815188,
     0.09585268418555, -0.04533310458084, 0.01654127246314},
    {-0.01463300534216, 0.04229888475060, -0.09897034715253, 0.28284326017787, 0.90385267956632, -0.16976950138649,
     0.07704272393639, -0.03584218578311, 0.01295781500709},
    {-0.00764851320885, 0.02184035544377, -0.04985561057281, 0.13083306574393, 0.97545011664662, -0.10177807997561,
     0.04400901776474, -0.02010737175166, 0.00719783432422},
    {0, 0, 0, 0, 1, 0, 0, 0, 0},
    {0.00719783432422, -0.02010737175166, 0.04400901776474, -0.10177807997561, 0.97545011664662, 0.13083306574393,
     -0.04985561057281, 0.02184035544377, -0.00764851320885},
    {0.01295781500709, -0.03584218578311, 0.07704272393639, -0.16976950138649, 0.90385267956632, 0.28284326017787,
     -0.09897034715253, 0.04229888475060, -0.01463300534216},
    {0.01654127246314, -0.04533310458084, 0.09585268418555, -0.20266133815188, 0.79117042386876, 0.44560418147643,
     -0.13991265473714, 0.05816126837866, -0.01985640750434},
};

struct Run
{
    Mode mode;
    const double* input;
    double* output;
    double* derivatives; ///< Mode GainProbe only.
    int length;          ///< 240, or 264 with the look-ahead.
};

/// The delay line followed by this call's values, so that a lag reaches back into the previous call.
struct Line
{
    double values[kPitchDelayLine + kPitchWithLookahead];
};

struct Step
{
    int offset;
    int row;
};

Step StepFor(double lag)
{
    const double position = lag + 1.5;
    const int offset = static_cast<int>(std::nearbyint(position + 0.5));
    const int row = std::clamp(static_cast<int>(std::nearbyint(8 * (offset - position) - 0.5)), 0, 7);
    return {offset, row};
}

void Shift(double* memory)
{
    std::memmove(memory + 1, memory, sizeof(double) * 4);
}

/// Filters samples [first, first + count) with one lag and gain; the derivative outputs follow in GainProbe mode.
void FilterSamples(const Run& run, Line& line, double* damping, double (*derivativeMemory)[5], const double* weights,
                   int subFrame, Step step, double gain, int first, int count)
{
    const double* taps = kFractional[step.row];
    for (int n = first; n < first + count; ++n) {
        // The oldest read is p - offset, so lags up to 188 stay inside the line even at the first
        // sample.
        const int p = kPitchDelayLine + n;
        Shift(damping);
        double v = 0;
        for (int k = 0; k < kTaps; ++k)
            v += taps[k] * line.values[p - step.offset + k];
        // The gain is applied before the smoothing, so a step in gain spreads over five samples.
        damping[0] = gain * v;
        double filtered = run.input[n];
        for (int k = 0; k < 5; ++k)
            filtered -= kDamping[k] * damping[k];
        run.output[n] = filtered;
        line.values[p] = run.input[n] + filtered;

        if (run.mode != Mode::GainProbe)
            continue;
        const int j0 = n - step.offset;
        const int k0 = std::max(0, -j0);
        // Gains of later sub-frames have not touched this sample yet, so their rows stay 0 here.
        for (int j = 0; j <= subFrame; ++j) {
            double* d = run.derivatives + j * kPitchWithLookahead;
            double vj = 0;
            for (int k = k0; k < kTaps; ++k) {
                const int at = j0 + k;
                // History from before the frame does not depend on these gains, and d[n] itself is
                // still being computed.
                if (at >= 0 && at < n)
                    vj += taps[k] * d[at];
            }
            Shift(derivativeMemory[j]);
            // Product rule on gain * v: weights[j] is the share of gain j in the current gain, and
            // vj is the derivative of the delayed signal.
            derivativeMemory[j][0] = weights[j] * v + gain * vj;
            double sum = 0;
            for (int k = 0; k < 5; ++k)
                sum += kDamping[k] * derivativeMemory[j][k];
            d[n] = -sum;
        }
    }
}

void PitchFilterRun(const Run& run, PitchFilterState& state, const double* lags, double* gains)
{
    if (run.mode == Mode::Synthesis) {
        for (int k = 0; k < 4; ++k)
            gains[k] *= kSynthesisGain;
    }
    // A lag below 6.5 samples reaches the value being filtered, which is still 0.
    Line line{};
    std::copy(state.delayLine, state.delayLine + kPitchDelayLine, line.values);
    double damping[5];
    std::copy(state.damping, state.damping + 5, damping);
    double lag0 = state.previousLag;
    double gain0 = state.previousGain;
    double weights[4] = {};
    double derivativeMemory[4][5] = {};
    if (run.mode == Mode::GainProbe)
        std::fill_n(run.derivatives, 4 * kPitchWithLookahead, 0.0);

    // After a large change of lag the filter starts at the new values instead of sweeping through
    // the lags between. From 50, a lag of 76 or 33 jumps, while 70 is ramped to.
    if (lags[0] > 1.5 * lag0 || lags[0] < 0.67 * lag0) {
        lag0 = lags[0];
        gain0 = gains[0];
        if (run.mode == Mode::GainProbe)
            weights[0] = 1;
    }
    double lag = lag0;
    double gain = gain0;
    Step step{};
    for (int m = 0; m < 4; ++m) {
        // From lag 50 to 60 the steps run at 52, 54, 56, 58 and 60, so the target is reached for
        // the last 12 samples.
        const double lagStep = (lags[m] - lag0) / kSteps;
        const double gainStep = (gains[m] - gain0) / kSteps;
        lag = lag0;
        gain = gain0;
        for (int s = 0; s < kSteps; ++s) {
            lag += lagStep;
            gain += gainStep;
            step = StepFor(lag);
            if (run.mode == Mode::GainProbe) {
                // Follows the gain ramp, a fifth per step from the previous gain to this one. The
                // limit at 1 matters after a jump, where weights[0] starts there.
                weights[m] = std::min(1.0, weights[m] + 0.2);
                if (m > 0)
                    weights[m - 1] = std::max(0.0, weights[m - 1] - 0.2);
            }
            FilterSamples(run, line, damping, derivativeMemory, weights, m, step, gain,
                          m * kPitchSubFrame + s * kStepSamples, kStepSamples);
        }
        lag0 = lags[m];
        gain0 = gains[m];
    }

    // Must come before the look-ahead, which would push 24 more samples through damping that do
    // not belong to the history.
    if (run.mode != Mode::GainProbe) {
        std::copy(line.values + kPitchFrame, line.values + kPitchFrame + kPitchDelayLine, state.delayLine);
        std::copy(damping, damping + 5, state.damping);
        state.previousLag = lag0;
        state.previousGain = gain0;
    }
    if (run.length > kPitchFrame)
        FilterSamples(run, line, damping, derivativeMemory, weights, 3, step, gain, kPitchFrame,
                      run.length - kPitchFrame);
}

} // namespace

void ResetPitchFilter(PitchFilterState& state)
{
    std::memset(&state, 0, sizeof state);
    // With a previous lag of 0, any positive first lag would count as a jump.
    state.previousLag = 50;
    state.previousGain = 0;
}

void PitchFilterAnalysis(const double* input, double* output, PitchFilterState& state, const double* lags,
                         const double* gains)
{
    double copy[4] = {gains[0], gains[1], gains[2], gains[3]};
    PitchFilterRun({Mode::Analysis, input, output, nullptr, kPitchFrame}, state, lags, copy);
}

void PitchFilterLookahead(const double* input, double* output, PitchFilterState& state, const double* lags,
                          const double* gains)
{
    double copy[4] = {gains[0], gains[1], gains[2], gains[3]};
    PitchFilterRun({Mode::Lookahead, input, output, nullptr, kPitchWithLookahead}, state, lags, copy);
}

void PitchFilterGainProbe(const double* input, double* output, double* derivatives, const PitchFilterState& state,
                          const double* lags, const double* gains)
{
    PitchFilterState scratch = state;
    double copy[4] = {gains[0], gains[1], gains[2], gains[3]};
    PitchFilterRun({Mode::GainProbe, input, output, derivatives, kPitchWithLookahead}, scratch, lags, copy);
}

void PitchFilterSynthesis(const double* input, double* output, PitchFilterState& state, const double* lags,
                          double* gains)
{
    // The caller's own array is scaled, so passing the same gains twice would scale them twice.
    PitchFilterRun({Mode::Synthesis, input, output, nullptr, kPitchFrame}, state, lags, gains);
}

} // namespace ztav::awsc
