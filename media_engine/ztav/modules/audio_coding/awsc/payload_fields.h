#pragma once

#include "media_engine/ztav/modules/audio_coding/awsc/bitstream.h"

#include <cstdint>

namespace ztav::awsc {

struct LowerBandStoredFrame;

/// Errors of the field decoders and encoders, as the codec reports them.
enum FieldError : int {
    kBadFrameLengthToEncode = -6430,
    kBadUpperBandwidthToEncode = -6460,
    kBadFrameLength = -6630,
    kFrameLengthUndecodable = -6640,
    kBandwidthIndexUndecodable = -6650,
    kPitchGainUndecodable = -6660,
    kPitchLagUndecodable = -6670,
    kUpperFieldUndecodable = -6740,
    kBadUpperBandwidth = -6750,
};

constexpr int kSubFrames = 4;

int EncodeFrameLength(int frameSamples, Bitstream& stream);
/// Bytes used, or an error; `frameSamples` is 480 or 960.
int DecodeFrameLength(Bitstream& stream, int& frameSamples);
void EncodeBandwidthIndex(int index, Bitstream& stream);
int DecodeBandwidthIndex(Bitstream& stream, int& index);
int EncodeJitterFlag(int flag, Bitstream& stream);
int DecodeJitterFlag(Bitstream& stream, int& flag);
/// 12 or 16 kHz.
int EncodeUpperBandwidth(int kHz, Bitstream& stream);
int DecodeUpperBandwidth(Bitstream& stream, int& kHz);

/// Quantises the four Q12 gains in place, codes them and records the index in `stored` (half `half`) when set.
void EncodePitchGains(int16_t* gainsQ12, Bitstream& stream, LowerBandStoredFrame* stored, int half);
int DecodePitchGains(Bitstream& stream, int16_t* gainsQ12);
/// Quantises the lags in place with the set chosen by the quantised gains and codes them.
void EncodePitchLags(double* lags, const int16_t* gainsQ12, Bitstream& stream, LowerBandStoredFrame* stored, int half);
int DecodePitchLags(Bitstream& stream, const int16_t* gainsQ12, double* lags);
/// Codes stored indices again.
void EncodePitchGainIndex(int index, Bitstream& stream);
void EncodePitchLagIndices(const int* indices, double meanGain, Bitstream& stream);

/// CRC-32 with the BZIP2 parameters. 0, or -1 without a buffer.
int Crc32(const uint8_t* bytes, int length, uint32_t& crc);

} // namespace ztav::awsc
