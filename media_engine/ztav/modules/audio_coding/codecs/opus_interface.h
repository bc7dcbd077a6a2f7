#pragma once

#include <cstdint>
#include <memory>

struct OpusEncoder;
struct OpusDecoder;

namespace ztav {

/// The Opus library's encoder, owned.
struct OpusEncoderRecord
{
    ~OpusEncoderRecord();

    ::OpusEncoder* encoder = nullptr;
};

/// The Opus library's decoder, owned, with what the concealment needs to know.
struct OpusDecoderRecord
{
    static constexpr int kMaxFrameSamples = 5760; ///< 120 ms at 48 kHz, per channel.

    ~OpusDecoderRecord();

    ::OpusDecoder* decoder = nullptr;
    int32_t lastFrameSamples = 960; ///< Per channel.
    int32_t channels = 0;
    int32_t sampleRateHz = 0;
};

/// Voice application for mono, general audio otherwise. 0, or -1 leaving `out` empty.
int OpusEncoderCreate(std::unique_ptr<OpusEncoderRecord>& out, int channels, int rateHz);
int OpusEncoderFree(std::unique_ptr<OpusEncoderRecord>& record);
/// The bytes written, at most `maxBytes`; -1 for more than 2880 samples per channel or a library failure.
int OpusEncode(OpusEncoderRecord* record, const int16_t* samples, int16_t samplesPerChannel, int16_t maxBytes,
               uint8_t* out);
int OpusSetBitRate(OpusEncoderRecord* record, int bitsPerSecond);
int OpusSetPacketLossRate(OpusEncoderRecord* record, int percent);
/// Limits the coded band to what a player at `rateHz` can reproduce.
int OpusSetMaxPlaybackRate(OpusEncoderRecord* record, int rateHz);
int OpusEnableFec(OpusEncoderRecord* record);
int OpusDisableFec(OpusEncoderRecord* record);

int OpusDecoderCreate(std::unique_ptr<OpusDecoderRecord>& out, int channels, int rateHz);
int OpusDecoderFree(std::unique_ptr<OpusDecoderRecord>& record);
int OpusDecoderInit(OpusDecoderRecord* record);
/// Samples per channel, or -1. `capacity` counts the samples of all channels that `out` holds; a packet that does not
/// fit gives -1 and writes nothing past it.
int OpusDecode(OpusDecoderRecord* record, const uint8_t* payload, int length, int16_t* out, int capacity,
               int16_t* speechType);
/// Conceals `frames` lost frames of the last frame's length, at most 120 ms.
int OpusDecodePlc(OpusDecoderRecord* record, int16_t* out, int capacity, int frames);
/// Decodes the in-band copy of the frame before the packet; 0 when the packet carries none.
int OpusDecodeFec(OpusDecoderRecord* record, const uint8_t* payload, int length, int16_t* out, int capacity,
                  int16_t* speechType);
int OpusPacketHasFec(const uint8_t* payload, int length);
/// Samples per channel at the decoder's rate, or 0.
int OpusPacketDuration(OpusDecoderRecord* record, const uint8_t* payload, int length);
int OpusFecDuration(OpusDecoderRecord* record, const uint8_t* payload, int length);

} // namespace ztav
