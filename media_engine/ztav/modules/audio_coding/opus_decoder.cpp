/*
 * Adapts the record-based Opus functions to the decoder interface. The constructor makes the
 * record, and each call forwards to it with the arguments in that function's order, passing null
 * for the speech type, which is not needed here.
 */
#include "media_engine/ztav/modules/audio_coding/opus_decoder.h"

#include "media_engine/ztav/modules/audio_coding/codecs/opus_interface.h"

namespace ztav {

OpusDecoder::OpusDecoder(int payloadType, int sampleRateHz, int channels)
    : AcmDecoder(payloadType, sampleRateHz, channels)
{
    // The result is not looked at: a failure leaves the record null, and the methods then answer
    // -1 or false.
    OpusDecoderCreate(m_record, channels, sampleRateHz);
}

// Defined here because the header only declares the record type, and deleting it needs the full
// definition.
OpusDecoder::~OpusDecoder() = default;

int OpusDecoder::Init()
{
    return m_record ? OpusDecoderInit(m_record.get()) : -1;
}

int OpusDecoder::Decode(const uint8_t* payload, int length, int16_t* samples, int capacity)
{
    return m_record ? OpusDecode(m_record.get(), payload, length, samples, capacity, nullptr) : -1;
}

int OpusDecoder::DecodePlc(int frames, int16_t* samples, int capacity)
{
    return m_record ? OpusDecodePlc(m_record.get(), samples, capacity, frames) : -1;
}

int OpusDecoder::PacketDuration(const uint8_t* payload, int length)
{
    return m_record ? OpusPacketDuration(m_record.get(), payload, length) : -1;
}

int OpusDecoder::FecDuration(const uint8_t* payload, int length)
{
    return m_record ? OpusFecDuration(m_record.get(), payload, length) : -1;
}

bool OpusDecoder::PacketHasFec(const uint8_t* payload, int length)
{
    // The check reads only the packet, but without a decoder the answer is still false, since the
    // copy could not be decoded.
    return m_record && OpusPacketHasFec(payload, length) == 1;
}

int OpusDecoder::DecodeRedundant(const uint8_t* payload, int length, int16_t* samples, int capacity)
{
    return m_record ? OpusDecodeFec(m_record.get(), payload, length, samples, capacity, nullptr) : -1;
}

} // namespace ztav
