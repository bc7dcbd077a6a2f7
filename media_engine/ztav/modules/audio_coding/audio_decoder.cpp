/*
 * Supplies the fallback answers of the decoder base class, so that a codec overrides just the
 * operations it supports, and picks the concrete decoder by codec name.
 */
#include "media_engine/ztav/modules/audio_coding/audio_decoder.h"

#include "media_engine/ztav/modules/audio_coding/ilbc_decoder.h"
#include "media_engine/ztav/modules/audio_coding/opus_decoder.h"

namespace ztav {

AcmDecoder::AcmDecoder(int payloadType, int sampleRateHz, int channels)
    : m_payloadType(payloadType)
    , m_sampleRateHz(sampleRateHz)
    , m_channels(channels)
{}

int AcmDecoder::DecodePlc(int, int16_t*, int)
{
    return -1;
}

int AcmDecoder::PacketDuration(const uint8_t*, int)
{
    return -2;
}

int AcmDecoder::FecDuration(const uint8_t*, int)
{
    return -2;
}

bool AcmDecoder::PacketHasFec(const uint8_t*, int)
{
    return false;
}

int AcmDecoder::DecodeRedundant(const uint8_t* payload, int length, int16_t* samples, int capacity)
{
    // The call is virtual: a codec without a redundant copy runs its ordinary Decode on the
    // payload.
    return Decode(payload, length, samples, capacity);
}

std::unique_ptr<AcmDecoder> CreateAudioDecoderByName(const AudioCodecInfo& record)
{
    if (record.NameIs("ILBC"))
        return std::make_unique<IlbcDecoder>();
    if (record.NameIs("OPUS"))
        return std::make_unique<OpusDecoder>(record.pltype, record.plfreq, record.channels);
    return nullptr;
}

} // namespace ztav
