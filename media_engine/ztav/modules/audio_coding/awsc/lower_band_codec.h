#pragma once

#include "media_engine/ztav/modules/audio_coding/awsc/bitstream.h"
#include "media_engine/ztav/modules/audio_coding/awsc/filterbank.h"
#include "media_engine/ztav/modules/audio_coding/awsc/lpc_analysis.h"
#include "media_engine/ztav/modules/audio_coding/awsc/pitch_analysis.h"
#include "media_engine/ztav/modules/audio_coding/awsc/transform.h"

#include <cstdint>

namespace ztav::awsc {

constexpr int kBlockSamples = 160; ///< 10 ms at 16 kHz.
constexpr int kFrameTooLarge = -6450;
constexpr int kBadBandwidthIndex = -6240;

/// Everything coded of the last packet, so that it can be coded again at a lower rate or as a redundant copy.
struct LowerBandStoredFrame
{
    int lastHalf;
    int frameSamples;
    int pitchGainIndex[2];
    double meanPitchGain[2];
    int pitchLagIndex[2][4];
    int lpcShapeIndex[2][108];
    int lpcGainIndex[2][12];
    double lowerPolynomials[2][kLpcSubFrames * kLowerRecord];
    double upperPolynomials[2][kLpcSubFrames * kHigherRecord];
    int16_t spectrumReal[2][kTransformLength];
    int16_t spectrumImag[2][kTransformLength];
    int16_t meanPitchGainQ12[2];
};

struct LowerBandEncoder
{
    Bitstream stream;
    LpcState lpc;
    AnalysisBankState bank;
    PitchFilterState pitchFilter;
    PitchAnalysisState pitchAnalysis;
    FftWork fft;
    LowerBandStoredFrame stored;
    int32_t bufferPosition;
    int16_t currentFrameSamples;
    float input[kFrameSamples];
    int32_t frameNumber;
    double bottleneck;
    int16_t newFrameSamples;
    double snr;
    int16_t payloadLimit30;
    int16_t payloadLimit60;
    int16_t enforceFrameLength;
    int16_t lastBandwidthIndex;
};

struct LowerBandDecoder
{
    Bitstream stream;
    LpcState lpc;
    SynthesisBankState bank;
    PitchFilterState pitchFilter;
    FftWork fft;
};

/// Takes one 10 ms block: 0 while the packet is incomplete, the stream's length once it is, or an error.
int EncodeLowerBand(const RotationTables& tables, const float* block, LowerBandEncoder& encoder, int codingMode,
                    int bandwidthIndex);
/// The stored packet again with the bandwidth index and its gains and spectrum scaled by `gain` (0-1).
int EncodeStoredLowerBand(const LowerBandStoredFrame& stored, Bitstream& stream, int bandwidthIndex, float gain);
/// Decodes the payload in the decoder's stream into 480 or 960 samples. Bytes used, or an error.
int DecodeLowerBand(const RotationTables& tables, float* output, LowerBandDecoder& decoder, int& frameSamples,
                    bool redundant);

} // namespace ztav::awsc
