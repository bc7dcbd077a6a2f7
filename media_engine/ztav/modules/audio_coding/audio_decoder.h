#pragma once

#include "media_engine/ztav/modules/audio_coding/audio_codec_info.h"

#include <cstdint>
#include <memory>

namespace ztav {

/// Decodes the payloads of one stored stream. Capacities count the samples of all channels that the output holds;
/// nothing is written past them, and a payload whose output does not fit gives -1. Without a codec instance every
/// operation answers -1 (false for the questions).
class AcmDecoder
{
public:
    AcmDecoder(int payloadType, int sampleRateHz, int channels);
    virtual ~AcmDecoder() = default;

    AcmDecoder(const AcmDecoder&) = delete;
    AcmDecoder& operator=(const AcmDecoder&) = delete;

    virtual int Init() = 0;
    /// Samples per channel, or a negative value.
    virtual int Decode(const uint8_t* payload, int length, int16_t* samples, int capacity) = 0;
    virtual bool HasDecodePlc() const { return false; }
    /// Conceals `frames` lost frames.
    virtual int DecodePlc(int frames, int16_t* samples, int capacity);
    /// Samples per channel that the packet holds, or -2 when the codec cannot tell.
    virtual int PacketDuration(const uint8_t* payload, int length);
    virtual int FecDuration(const uint8_t* payload, int length);
    virtual bool PacketHasFec(const uint8_t* payload, int length);
    /// Decodes the copy of the previous frame that a packet carries, where the codec has one.
    virtual int DecodeRedundant(const uint8_t* payload, int length, int16_t* samples, int capacity);

    int PayloadType() const { return m_payloadType; }
    int SampleRateHz() const { return m_sampleRateHz; }
    int Channels() const { return m_channels; }

private:
    int m_payloadType;
    int m_sampleRateHz;
    int m_channels;
};

/// A decoder for "ILBC" (8 kHz mono, the record's other fields ignored) or "OPUS" (at the record's rate and
/// channels), ready to use; null for any other name.
std::unique_ptr<AcmDecoder> CreateAudioDecoderByName(const AudioCodecInfo& record);

} // namespace ztav
