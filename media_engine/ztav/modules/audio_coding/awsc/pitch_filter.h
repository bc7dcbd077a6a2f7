#pragma once

namespace ztav::awsc {

constexpr int kPitchDelayLine = 190;
constexpr int kPitchFrame = 240;
constexpr int kPitchSubFrame = 60;
constexpr int kPitchWithLookahead = 264;

struct PitchFilterState
{
    double delayLine[kPitchDelayLine];
    double damping[5]; ///< Newest first.
    double previousLag;
    double previousGain;
};

void ResetPitchFilter(PitchFilterState& state);
/// The encoder's pre-filter over 240 samples.
void PitchFilterAnalysis(const double* input, double* output, PitchFilterState& state, const double* lags,
                         const double* gains);
/// The pre-filter over 240 samples and 24 of look-ahead.
void PitchFilterLookahead(const double* input, double* output, PitchFilterState& state, const double* lags,
                          const double* gains);
/// The pre-filter and its derivatives by the four gains (4 x 264), leaving the state as it was.
void PitchFilterGainProbe(const double* input, double* output, double* derivatives, const PitchFilterState& state,
                          const double* lags, const double* gains);
/// The decoder's post-filter; multiplies the four gains by -1.3 in place.
void PitchFilterSynthesis(const double* input, double* output, PitchFilterState& state, const double* lags,
                          double* gains);

} // namespace ztav::awsc
