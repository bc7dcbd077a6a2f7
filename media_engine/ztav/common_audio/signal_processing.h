#pragma once

#include <cstdint>

/// Fixed-point routines of the audio-processing layer that the codecs build on. Integer arithmetic only, so that an
/// encoder and a decoder that run them on the same numbers get the same results.
namespace ztav::sp {

/// The left shifts that bring `x` (its one's complement when negative) up to bit 30; 0 for 0.
int NormW32(int32_t x);

/// `numerator` / `denominator`, truncated; the largest value for a zero denominator.
int32_t DivW32W16(int32_t numerator, int16_t denominator);

/// `numerator` / `denominator` as a Q31 fraction by restoring division; both positive and the fraction below 1, else
/// the largest value.
int32_t DivFraction(int32_t numerator, int32_t denominator);

/// Reflection coefficients in Q15 of the correlation r[0..order] by the Schur recursion, with the sign convention
/// A(z) = 1 + k z^-1 of the prediction-error filter. A correlation whose zero lag is not positive, or one that
/// turns unstable, gives zeros from that order on.
void Schur(const int32_t* r, int order, int16_t* k);

/// The predictor a[0..order] in Q12 (a[0] = 4096) of reflection coefficients in Q15, by the step-up recursion.
void StepUp(const int16_t* k, int order, int16_t* a);

/// Two-band split of a 32 kHz block into 16 kHz halves (`length` input samples), and the merge that undoes it up to
/// an all-pass. Each filter keeps six words of state between calls.
void TwoBandAnalysisQmf(const int16_t* input, int length, int16_t* low, int16_t* high, int32_t* state1,
                        int32_t* state2);
void TwoBandSynthesisQmf(const int16_t* low, const int16_t* high, int bandLength, int16_t* output, int32_t* state1,
                         int32_t* state2);

} // namespace ztav::sp
