#pragma once

#include "media_engine/ztav/modules/audio_coding/awsc/bitstream.h"
#include "media_engine/ztav/modules/audio_coding/awsc/filterbank.h"
#include "media_engine/ztav/modules/audio_coding/awsc/lpc_analysis.h"
#include "media_engine/ztav/modules/audio_coding/awsc/transform.h"

#include <cstdint>

namespace ztav::awsc {

constexpr int kUpperInputSamples = 1008;
constexpr int kUpperDelay = 48; ///< The upper band at 8-16 kHz runs 3 ms behind the lower band.

struct UpperBandStoredFrame
{
    int shapeIndex[16];
    double gains[12];
    int gainIndex[2][6];
    Bitstream streamCopy; ///< The stream just before the spectrum field.
    int16_t spectrumReal[kTransformLength];
    int16_t spectrumImag[kTransformLength];
};

struct UpperBandEncoder
{
    Bitstream stream;
    LpcState lpc;
    AnalysisBankState bank;
    FftWork fft;
    UpperBandStoredFrame stored;
    int32_t bufferPosition;
    float input[kUpperInputSamples];
    double bottleneck;
    int16_t payloadLimit;
    double lastLar[4]; ///< The analysis predictor kept from the previous frame.
    int16_t lowerBandBytes;
};

struct UpperBandDecoder
{
    Bitstream stream;
    LpcState lpc;
    SynthesisBankState bank;
    FftWork fft;
};

/// The 8-16 kHz and 8-12 kHz encoders: 0 while collecting, the stream length, kFrameTooLarge or another error.
int EncodeUpperBand16(const RotationTables& tables, const float* block, UpperBandEncoder& encoder, int jitterFlag);
int EncodeUpperBand12(const RotationTables& tables, const float* block, UpperBandEncoder& encoder, int jitterFlag);
int EncodeStoredUpperBand(const UpperBandStoredFrame& stored, Bitstream& stream, int jitterFlag, int mode, float gain);
int RedundantUpperBand(const UpperBandStoredFrame& stored, Bitstream& stream, int mode);
/// 480 samples of the upper band from the decoder's stream, positioned after the bandwidth field.
int DecodeUpperBand16(const RotationTables& tables, float* output, UpperBandDecoder& decoder, bool redundant);
int DecodeUpperBand12(const RotationTables& tables, float* output, UpperBandDecoder& decoder, bool redundant);

} // namespace ztav::awsc
