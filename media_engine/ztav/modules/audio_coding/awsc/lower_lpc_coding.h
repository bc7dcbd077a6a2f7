#pragma once

#include "media_engine/ztav/modules/audio_coding/awsc/bitstream.h"
#include "media_engine/ztav/modules/audio_coding/awsc/lpc_analysis.h"

namespace ztav::awsc {

struct LowerBandStoredFrame;

constexpr int kLowerShapeCoefficients = 108;
constexpr int kLowerGainCoefficients = 12;
constexpr int kLowerLpcFailed = -6680;

/// The six records of each half-band, [gain, a1..a12] and [gain, b1..b6]; the coefficients are replaced by the
/// quantised ones and recorded in `stored` (half `half`) with the shape indices.
void EncodeLowerLpcShape(double* lowRecords, double* highRecords, Bitstream& stream, LowerBandStoredFrame* stored,
                         int half);
/// Replaces the gains by the quantised ones.
void EncodeLowerLpcGains(double* lowRecords, double* highRecords, Bitstream& stream, LowerBandStoredFrame* stored,
                         int half);
void EncodeLowerLpcShapeIndices(const int* indices, Bitstream& stream);
void EncodeLowerLpcGainIndices(const int* indices, Bitstream& stream);
void RequantiseLowerLpcGains(const double* lowRecords, const double* highRecords, int* indices);
int DecodeLowerLpc(Bitstream& stream, double* lowRecords, double* highRecords);

} // namespace ztav::awsc
