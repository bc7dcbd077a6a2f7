#pragma once

#include <cstdint>

namespace ztav::awsc {

constexpr int kTransformLength = 240;

struct RotationTables
{
    double cos1[kTransformLength];
    double sin1[kTransformLength];
    double cos2[kTransformLength / 2];
    double sin2[kTransformLength / 2];
};

/// The DFT's scratch space, so that no transform allocates. Lines of up to kTransformLength points.
struct FftWork
{
    double re[2][kTransformLength];
    double im[2][kTransformLength];
    double rootCos[kTransformLength];
    double rootSin[kTransformLength];
    int rootLength; ///< The length the roots were made for; 0 before the first use.
};

void BuildRotationTables(RotationTables& tables);
/// Two real 240-sample signals to 240 complex values in Q7, each part cut to 16 bits.
void TimeToSpectrum(const RotationTables& tables, const double* x1, const double* x2, int16_t* real, int16_t* imag,
                    FftWork& work);
/// The inverse, from values in transform units (Q7 / 128).
void SpectrumToTime(const RotationTables& tables, const double* real, const double* imag, double* y1, double* y2,
                    FftWork& work);
/// In-place complex DFT over each of `dimensions` axes, X[k] = sum x[n] e^(sign 2 pi i n k / N). Scaling 0 or 1 leaves
/// it unscaled, a negative one divides by the total length, any other value by that value. 0, or -1 for a dimension
/// below 1 or above kTransformLength.
int ComplexDft(int dimensions, const int* sizes, double* real, double* imag, int sign, int scaling, FftWork& work);

} // namespace ztav::awsc
