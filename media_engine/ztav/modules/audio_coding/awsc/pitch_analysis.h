#pragma once

#include "media_engine/ztav/modules/audio_coding/awsc/pitch_filter.h"

namespace ztav::awsc {

struct WeightingState
{
    double history[kPitchFrame];
    double weightedMemory[6];
    double whitenedMemory[6];
    double window[kPitchFrame];
};

struct PitchAnalysisState
{
    double decimatedHistory[72];
    double decimator[5];
    double highPass[2];
    double whitenedLookahead[24];
    double inputLookahead[24];
    PitchFilterState whitenedFilter;
    PitchFilterState lookaheadFilter;
    WeightingState weighting;
};

void ResetPitchAnalysis(PitchAnalysisState& state);
void ResetWeighting(WeightingState& state);
/// Four lags (8 kHz samples, 20-140) and gains (0-0.45) of one 240-sample frame of the low half-band, and that band
/// pre-filtered with them over 264 samples.
void AnalysePitch(const double* input, double* output, PitchAnalysisState& state, double* lags, double* gains);
void WeightAndWhiten(const double* input, double* weighted, double* whitened, WeightingState& state);
void EstimatePitchLags(const double* weighted, PitchAnalysisState& state, double* lags, double previousLag,
                       double previousGain);

} // namespace ztav::awsc
