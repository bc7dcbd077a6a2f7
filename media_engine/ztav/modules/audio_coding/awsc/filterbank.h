#pragma once

namespace ztav::awsc {

constexpr int kFrameSamples = 480; ///< 30 ms at 16 kHz.
constexpr int kHalfBandSamples = 240;
constexpr int kLookahead = 24;

struct AnalysisBankState
{
    float forward1[2];
    float forward2[2];
    float lookaheadPass1[2];
    float lookaheadPass2[2];
    float lookaheadBuffer1[kLookahead];
    float lookaheadBuffer2[kLookahead];
    float highPass[2]; ///< Most recent internal value, then the one before.
};

struct SynthesisBankState
{
    float difference[2];
    float sum[2];
    float highPass1[2];
    float highPass2[2];
};

struct PitchAnalysisState;

void ResetAnalysisBank(AnalysisBankState& state);
void ResetSynthesisBank(SynthesisBankState& state);

/// Splits one frame into the 0-4 and 4-8 kHz halves, which lag the input by the look-ahead, and gives the same halves
/// of the current frame without that delay.
void SplitBands(const float* input, float* low, float* high, double* lowLookahead, double* highLookahead,
                AnalysisBankState& state);
void MergeBands(const float* low, const float* high, float* output, SynthesisBankState& state);

/// All-pole filter in place; the `order` values before `x` are its history.
void PoleFilter(double* x, const double* a, int length, int order);
/// FIR; the `order` values before `input` are its history.
void ZeroFilter(const double* input, const double* b, int length, int order, double* output);
void PoleZeroFilter(const double* input, const double* b, const double* a, int length, int order, double* output);
void Autocorrelate(double* r, const double* x, int length, int order);
void ExpandBandwidth(double* out, const double* in, double factor, int length);
/// Two all-pass sections in cascade over the even positions below `length`.
void AllpassPairEven(double* values, double c0, double c1, int length, double* states);
/// Half-rate decimator; `state` holds four section states and the previous block's last input.
void HalveRate(const double* input, double* state, int length, double* output);
void PitchHighPass(const double* input, double* output, double* state, int length);

} // namespace ztav::awsc
