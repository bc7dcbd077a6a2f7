#pragma once

#include "media_engine/ztav/modules/audio_coding/awsc/bitstream.h"

#include <cstdint>

namespace ztav::awsc {

/// Which band a spectrum belongs to.
enum class SpectrumBand { Lower = 0, Upper12 = 1, Upper16 = 2 };

constexpr int kSpectrumFailed = -6690;
constexpr int kEnvelopeValues = 120;

/// Quantises the 240 real and imaginary values (Q7) with dither and codes them under their own envelope. The mean
/// pitch gain (Q12) matters for the lower band only. 0, or kLogisticOverflow.
int EncodeSpectrum(const int16_t* real, const int16_t* imag, int meanPitchGainQ12, SpectrumBand band,
                   Bitstream& stream);
/// Bytes used, or kSpectrumFailed; the values come out in transform units.
int DecodeSpectrum(Bitstream& stream, int meanPitchGainQ12, SpectrumBand band, double* real, double* imag);
/// The envelope's power at 120 frequencies of 7 AR coefficients (Q12) and a gain level.
void InverseArSpectrum(const int16_t* ar, int32_t gain, uint32_t* out);

} // namespace ztav::awsc
