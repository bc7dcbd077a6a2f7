#pragma once

#include "media_engine/ztav/modules/audio_coding/audio_decoder.h"

namespace ztav {

struct OpusDecoderRecord;

/// Opus at the rate and channel count it was made for, with concealment and in-band FEC.
class OpusDecoder : public AcmDecoder
{
public:
    OpusDecoder(int payloadType, int sampleRateHz, int channels);
    ~OpusDecoder() override;

    int Init() override;
    int Decode(const uint8_t* payload, int length, int16_t* samples, int capacity) override;
    bool HasDecodePlc() const override { return m_record != nullptr; }
    int DecodePlc(int frames, int16_t* samples, int capacity) override;
    int PacketDuration(const uint8_t* payload, int length) override;
    int FecDuration(const uint8_t* payload, int length) override;
    bool PacketHasFec(const uint8_t* payload, int length) override;
    int DecodeRedundant(const uint8_t* payload, int length, int16_t* samples, int capacity) override;

private:
    std::unique_ptr<OpusDecoderRecord> m_record;
};

} // namespace ztav
