#pragma once

#include "media_engine/ztav/modules/audio_coding/awsc/bitstream.h"

namespace ztav::awsc {

struct UpperBandStoredFrame;

constexpr int kUpperGainsPerSet = 6;
constexpr int kUpperLpcFailed = -6680;

/// Polynomials of order 4 are [element 0, c1..c4]; mode 12 interpolates 6 of them, mode 16 13.
/// `analysis` holds 2 (mode 12) or 4 (mode 16) predictors of four coefficients; it is turned into LARs in place.
/// Fills `polynomials` with the interpolation of the quantised LARs. 0, or -1 for another mode.
int EncodeUpperLpcShape(double* analysis, int mode, Bitstream& stream, UpperBandStoredFrame* stored,
                        double* polynomials);
/// One set of six gains, replaced by the quantised ones; `set` is 0 or 1.
void EncodeUpperLpcGains(double* gains, Bitstream& stream, UpperBandStoredFrame* stored, int set);
void EncodeScaledUpperLpcGains(const double* gains, Bitstream& stream, int* indices = nullptr);
void EncodeUpperShapeIndices(const int* indices, int mode, Bitstream& stream);
void EncodeUpperGainIndices(const int* indices, Bitstream& stream);
/// Four predictor coefficients to their log-area ratios and back.
void PredictorToLar(const double* predictor, double* lar);
void LarToPredictor(const double* lar, double* predictor);
/// Element 0 of the polynomials that carry a gain receives it.
int DecodeUpperLpc(Bitstream& stream, double* polynomials, int mode);

} // namespace ztav::awsc
