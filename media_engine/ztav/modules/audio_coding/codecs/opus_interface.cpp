/*
 * Puts the Opus library behind plain functions that work on owning records and mostly answer -1
 * for failure. The encoder side creates a handle, tunes it through control calls and encodes. The
 * decoder side keeps the rate, the channel count and the length of the last decoded packet, which
 * decoding writes and concealment reads. FEC functions first inspect the packet's own bytes and
 * touch the decoder only when a redundant copy is present.
 */
#include "media_engine/ztav/modules/audio_coding/codecs/opus_interface.h"

#include <opus/opus.h>

#include <algorithm>

namespace ztav {
namespace {

constexpr int kMaxEncodeSamples = 2880;
constexpr int kMinPacketSamples = 120;
constexpr int kMinFecSamples = 480;
constexpr int kTocStereoBit = 0x04;
constexpr int kTocCeltOnly = 0x80;

int Check(int libraryResult)
{
    return libraryResult == OPUS_OK ? 0 : -1;
}

/// How many samples per channel the caller's room allows, never more than the library may write.
int FrameRoom(const OpusDecoderRecord* record, int capacity)
{
    // Capacity counts the samples of all channels: 1920 for stereo leaves 960 per channel. The
    // floor of 1 keeps a record whose channel count is still 0 from dividing by zero.
    return std::min(OpusDecoderRecord::kMaxFrameSamples, capacity / std::max(1, record->channels));
}

int SamplesPerFrame(const OpusDecoderRecord* record, const uint8_t* payload)
{
    return opus_packet_get_samples_per_frame(payload, record->sampleRateHz);
}

} // namespace

OpusEncoderRecord::~OpusEncoderRecord()
{
    if (encoder != nullptr)
        opus_encoder_destroy(encoder);
}

OpusDecoderRecord::~OpusDecoderRecord()
{
    if (decoder != nullptr)
        opus_decoder_destroy(decoder);
}

int OpusEncoderCreate(std::unique_ptr<OpusEncoderRecord>& out, int channels, int rateHz)
{
    out.reset();
    const int application = channels == 1 ? OPUS_APPLICATION_VOIP : OPUS_APPLICATION_AUDIO;
    int error = OPUS_OK;
    ::OpusEncoder* encoder = opus_encoder_create(rateHz, channels, application, &error);
    if (encoder == nullptr || error != OPUS_OK) {
        if (encoder != nullptr)
            opus_encoder_destroy(encoder);
        return -1;
    }
    out = std::make_unique<OpusEncoderRecord>();
    out->encoder = encoder;
    return 0;
}

int OpusEncoderFree(std::unique_ptr<OpusEncoderRecord>& record)
{
    if (!record)
        return -1;
    record.reset();
    return 0;
}

int OpusEncode(OpusEncoderRecord* record, const int16_t* samples, int16_t samplesPerChannel, int16_t maxBytes,
               uint8_t* out)
{
    if (record == nullptr || samplesPerChannel > kMaxEncodeSamples)
        return -1;
    const int bytes = opus_encode(record->encoder, samples, samplesPerChannel, out, maxBytes);
    // A result of 0 bytes counts as failure, just like the library's negative codes.
    return bytes > 0 ? bytes : -1;
}

int OpusSetBitRate(OpusEncoderRecord* record, int bitsPerSecond)
{
    // The setters hand back the library's own code, 0 for success and a negative value otherwise,
    // so callers should not compare with -1 alone.
    return record == nullptr ? -1 : opus_encoder_ctl(record->encoder, OPUS_SET_BITRATE(bitsPerSecond));
}

int OpusSetPacketLossRate(OpusEncoderRecord* record, int percent)
{
    return record == nullptr ? -1 : opus_encoder_ctl(record->encoder, OPUS_SET_PACKET_LOSS_PERC(percent));
}

int OpusSetMaxPlaybackRate(OpusEncoderRecord* record, int rateHz)
{
    if (record == nullptr)
        return -1;
    // Each limit is the sample rate that the band needs: 16000 gives wideband, 22050 already needs
    // superwideband, and anything above 24000 keeps the full band.
    int bandwidth = OPUS_BANDWIDTH_FULLBAND;
    if (rateHz <= 8000)
        bandwidth = OPUS_BANDWIDTH_NARROWBAND;
    else if (rateHz <= 12000)
        bandwidth = OPUS_BANDWIDTH_MEDIUMBAND;
    else if (rateHz <= 16000)
        bandwidth = OPUS_BANDWIDTH_WIDEBAND;
    else if (rateHz <= 24000)
        bandwidth = OPUS_BANDWIDTH_SUPERWIDEBAND;
    return opus_encoder_ctl(record->encoder, OPUS_SET_MAX_BANDWIDTH(bandwidth));
}

int OpusEnableFec(OpusEncoderRecord* record)
{
    return record == nullptr ? -1 : opus_encoder_ctl(record->encoder, OPUS_SET_INBAND_FEC(1));
}

int OpusDisableFec(OpusEncoderRecord* record)
{
    return record == nullptr ? -1 : opus_encoder_ctl(record->encoder, OPUS_SET_INBAND_FEC(0));
}

int OpusDecoderCreate(std::unique_ptr<OpusDecoderRecord>& out, int channels, int rateHz)
{
    out.reset();
    int error = OPUS_OK;
    ::OpusDecoder* decoder = opus_decoder_create(rateHz, channels, &error);
    if (decoder == nullptr || error != OPUS_OK) {
        if (decoder != nullptr)
            opus_decoder_destroy(decoder);
        return -1;
    }
    out = std::make_unique<OpusDecoderRecord>();
    out->decoder = decoder;
    out->channels = channels;
    out->sampleRateHz = rateHz;
    return 0;
}

int OpusDecoderFree(std::unique_ptr<OpusDecoderRecord>& record)
{
    if (!record)
        return -1;
    record.reset();
    return 0;
}

int OpusDecoderInit(OpusDecoderRecord* record)
{
    if (record == nullptr)
        return -1;
    // The reset clears the decoding history but leaves `lastFrameSamples` alone, so concealment
    // still uses the length of the last packet decoded before it.
    return Check(opus_decoder_ctl(record->decoder, OPUS_RESET_STATE));
}

int OpusDecode(OpusDecoderRecord* record, const uint8_t* payload, int length, int16_t* out, int capacity,
               int16_t* speechType)
{
    if (record == nullptr || payload == nullptr || length <= 0 || out == nullptr)
        return -1;
    const int room = FrameRoom(record, capacity);
    if (room <= 0)
        return -1;
    const int samples = opus_decode(record->decoder, payload, length, out, room, 0);
    if (samples <= 0)
        return -1;
    // Remembers the whole packet's length, not that of one Opus frame inside it: three 20 ms
    // frames at 48 kHz store 2880, which concealment then takes as one lost frame.
    record->lastFrameSamples = samples;
    if (speechType != nullptr)
        *speechType = 0;
    return samples;
}

int OpusDecodePlc(OpusDecoderRecord* record, int16_t* out, int capacity, int frames)
{
    if (record == nullptr || out == nullptr || frames <= 0)
        return -1;
    // With a last length of 960, three lost frames ask for 2880 samples, while ten would be 9600
    // and are cut to 5760.
    const int wanted = std::min(frames * record->lastFrameSamples, OpusDecoderRecord::kMaxFrameSamples);
    if (wanted > FrameRoom(record, capacity))
        return -1;
    // A null payload makes the library conceal. It fills exactly the length asked for, so the
    // wanted length is passed here and not the free room.
    const int samples = opus_decode(record->decoder, nullptr, 0, out, wanted, 0);
    return samples > 0 ? samples : -1;
}

int OpusDecodeFec(OpusDecoderRecord* record, const uint8_t* payload, int length, int16_t* out, int capacity,
                  int16_t* speechType)
{
    if (record == nullptr || out == nullptr)
        return -1;
    // This test also rejects a null or empty payload, so the packet's first byte can be read
    // below. No redundancy is an ordinary 0, not an error.
    if (OpusPacketHasFec(payload, length) == 0)
        return 0;
    // The redundant copy covers one frame, so the length asked for must be one frame's. With more,
    // the library would conceal the remainder.
    const int frameSamples = SamplesPerFrame(record, payload);
    if (frameSamples <= 0 || frameSamples > FrameRoom(record, capacity))
        return -1;
    // The final 1 asks for the redundant data instead of the packet's own audio; the packet itself
    // still has to go through OpusDecode afterwards.
    const int samples = opus_decode(record->decoder, payload, length, out, frameSamples, 1);
    if (samples <= 0)
        return -1;
    if (speechType != nullptr)
        *speechType = 0;
    return samples;
}

int OpusPacketHasFec(const uint8_t* payload, int length)
{
    // With the top bit of the first byte set the packet is CELT only, and that mode has no
    // redundant copy.
    if (payload == nullptr || length <= 0 || (payload[0] & kTocCeltOnly) != 0)
        return 0;
    // An Opus packet lasts at most 120 ms and its shortest frame 2.5 ms, so 48 entries are enough.
    const unsigned char* frames[48];
    opus_int16 sizes[48];
    // Only the first frame is examined. One shorter than two bytes carries no coded speech, so it
    // cannot hold a copy either.
    if (opus_packet_parse(payload, length, nullptr, frames, sizes, nullptr) <= 0 || sizes[0] < 2)
        return 0;
    // A SILK frame starts with each channel's voice flags, one per 20 ms, followed by its redundancy flag.
    const int frameMs = opus_packet_get_samples_per_frame(payload, 48000) / 48;
    const int silkFrames = frameMs <= 20 ? 1 : frameMs <= 40 ? 2 : 3;
    const int channels = (payload[0] & kTocStereoBit) != 0 ? 2 : 1;
    for (int c = 0; c < channels; ++c) {
        // Position of this channel's redundancy flag, counted from the top bit. A 20 ms mono frame
        // has it at bit 1, mask 0x40; a 60 ms stereo frame at bits 3 and 7, masks 0x08 and 0x01.
        // The largest position is 7, so the first byte is always enough.
        const int bit = (c + 1) * (silkFrames + 1) - 1;
        if ((frames[0][0] & (0x80 >> bit)) != 0)
            return 1;
    }
    return 0;
}

int OpusPacketDuration(OpusDecoderRecord* record, const uint8_t* payload, int length)
{
    if (record == nullptr || payload == nullptr || length <= 0)
        return 0;
    const int frames = opus_packet_get_nb_frames(payload, length);
    if (frames < 0)
        return 0;
    const int samples = frames * SamplesPerFrame(record, payload);
    // Three frames of 960 give 2880. A total outside the limits answers 0, the same as a packet
    // that cannot be parsed.
    return samples >= kMinPacketSamples && samples <= OpusDecoderRecord::kMaxFrameSamples ? samples : 0;
}

int OpusFecDuration(OpusDecoderRecord* record, const uint8_t* payload, int length)
{
    if (record == nullptr || OpusPacketHasFec(payload, length) == 0)
        return 0;
    // Not multiplied by the number of frames in the packet, because the redundancy stands for a
    // single frame.
    const int samples = SamplesPerFrame(record, payload);
    return samples >= kMinFecSamples && samples <= OpusDecoderRecord::kMaxFrameSamples ? samples : 0;
}

} // namespace ztav
