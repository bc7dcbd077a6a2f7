#pragma once

#include <cstdint>

namespace ztav::awsc {

constexpr int kLowerOrder = 12;
constexpr int kHigherOrder = 6;
constexpr int kUpperOrder = 4;
constexpr int kLpcSubFrames = 6;
constexpr int kLpcSubFrameSamples = 40;
constexpr int kLowerRecord = kLowerOrder + 1;   ///< Gain, then a1..a12.
constexpr int kHigherRecord = kHigherOrder + 1; ///< Gain, then b1..b6.
constexpr int kUpperRecord = kUpperOrder + 1;

struct LpcState
{
    double lowBuffer[256];
    double highBuffer[256];
    double lowCorrelation[kLowerOrder + 1];
    double highCorrelation[kHigherOrder + 1];
    float analysisLowF[kLowerOrder + 1];
    float analysisLowG[kLowerOrder + 1];
    float analysisHighF[kHigherOrder + 1];
    float analysisHighG[kHigherOrder + 1];
    float synthesisLowF[kLowerOrder + 1];
    float synthesisLowG[kLowerOrder + 1];
    float synthesisHighF[kHigherOrder + 1];
    float synthesisHighG[kHigherOrder + 1];
    double previousEnergy;
};

void ResetLpcState(LpcState& state);
/// The prediction error; a silent correlation gives zeros and 0.
double LevinsonDurbin(double* a, double* k, const double* r, int order);
void PolyToLattice(double* a, int order, float* sinValues, float* cosValues);
/// Whitens 240 samples in six sub-frames with the records (gain, a1..ap) of each.
void LatticeAnalysis(int order, float* f, float* g, const float* input, const double* records, double* output);
void LatticeSynthesis(int order, float* f, float* g, const double* input, const double* records, float* output);
void LowerBandVarScale(const double* x, const int16_t* pitchGainsQ12, double& previousEnergy, double& scale);
double UpperBandVarScale(const double* x, double& previousEnergy, double& scale);
void LowerBandLpc(const double* low, const double* high, LpcState& state, const int16_t* pitchGainsQ12,
                  double* lowRecords, double* highRecords, double snrDb);
/// `predictors` gets four coefficients per predictor; `rows` five correlation values per sub-frame.
void UpperBandLpc(const double* x, LpcState& state, double* predictors, double* rows, double* scales, int bandwidthKHz);
void UpperBandLpcGains(const double* predictors, int subFrames, double* gains, const double* rows, const double* scales,
                       double snrDb);

} // namespace ztav::awsc
