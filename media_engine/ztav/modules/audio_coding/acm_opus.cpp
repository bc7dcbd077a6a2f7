/*
 * Adapts the Opus encoder to the codec wrapper interface and adds its controls for in-band FEC,
 * expected packet loss and playback rate. InternalInitEncoder has to succeed before the other
 * calls have an encoder to work on. Encoding then consumes frames from the shared input buffer
 * through m_readCount, while the setters tune the same encoder in place.
 */
#include "media_engine/ztav/modules/audio_coding/acm_opus.h"

#include "media_engine/ztav/modules/audio_coding/acm_codec_db.h"
#include "media_engine/ztav/modules/audio_coding/codecs/opus_interface.h"

namespace ztav {
namespace {

constexpr int kMinRate = 6000;
constexpr int kMaxRate = 510000;

/// The loss step for `percent`; leaving a step takes a little more than reaching it.
int LossStep(int percent, int current)
{
    // Each step has a higher threshold for entering than for staying. With 19 % loss, a current
    // step of 20 stays at 20 (19 >= 18), but a current step of 10 stays at 10 because 19 is below
    // 22. Loss that hovers around a boundary therefore does not keep reconfiguring the encoder.
    if (percent >= (current < 20 ? 22 : 18))
        return 20;
    if (percent >= (current < 10 ? 11 : 9))
        return 10;
    if (percent >= (current < 5 ? 6 : 4))
        return 5;
    // Any loss above zero that reaches no higher step counts as 1 %, so 0 is kept for no loss at
    // all.
    return percent > 0 ? 1 : 0;
}

} // namespace

AcmOpus::AcmOpus(int codecId)
    : AcmCodecBase(codecId)
{
    m_hasInternalFec = true;
    if (codecId != ACMCodecDB::kOpus48kStereo && codecId != ACMCodecDB::kOpus16k && codecId != ACMCodecDB::kOpus8k) {
        TraceError("Wrong codec id for Opus.");
        m_bitRate = -1;
    }
}

AcmOpus::~AcmOpus() = default;

void AcmOpus::DestructEncoderInst()
{
    m_encoder.reset();
}

int AcmOpus::InternalInitEncoder(const AcmEncoderParams& params)
{
    m_encoder.reset();
    const int created = OpusEncoderCreate(m_encoder, params.codec.channels, params.codec.plfreq);
    if (created < 0) {
        TraceError("Encoder creation failed for Opus");
        return created;
    }
    m_opusChannels = params.codec.channels;
    const int rateSet = OpusSetBitRate(m_encoder.get(), params.codec.rate);
    if (rateSet < 0) {
        TraceError("Setting initial bitrate failed for Opus");
        return rateSet;
    }
    m_bitRate = params.codec.rate;
    return 0;
}

int AcmOpus::InternalEncode(uint8_t* payload, int16_t& length)
{
    const int bytes =
        OpusEncode(m_encoder.get(), m_input.get() + m_readCount, m_frameLength, kMaxPayloadBytes, payload);
    if (bytes < 0) {
        TraceError("InternalEncode: Encode error for Opus");
        length = 0;
        return -1;
    }
    length = static_cast<int16_t>(bytes);
    // Moves past the samples of all channels. After an encode error this is not reached, and the
    // read position stays where it was.
    m_readCount = static_cast<int16_t>(m_readCount + m_frameLength * m_opusChannels);
    return length;
}

int AcmOpus::SetBitRateSafe(int bitsPerSecond)
{
    if (bitsPerSecond < kMinRate || bitsPerSecond > kMaxRate) {
        TraceError("SetBitRateSafe: Invalid rate Opus");
        return -1;
    }
    m_bitRate = bitsPerSecond;
    if (OpusSetBitRate(m_encoder.get(), bitsPerSecond) < 0)
        return -1;
    m_params.codec.rate = bitsPerSecond;
    return 0;
}

int AcmOpus::SetFEC(bool enable)
{
    const int result = enable ? OpusEnableFec(m_encoder.get()) : OpusDisableFec(m_encoder.get());
    return result < 0 ? -1 : 0;
}

int AcmOpus::SetPacketLossRate(int percent)
{
    const int step = LossStep(percent, m_packetLossPercent);
    if (step == m_packetLossPercent)
        return 0;
    if (OpusSetPacketLossRate(m_encoder.get(), step) < 0)
        return -1;
    // Stored only after the encoder took the step; after a failure the next call compares against
    // the old step and tries again.
    m_packetLossPercent = step;
    return 0;
}

int AcmOpus::SetOpusMaxPlaybackRate(int rateHz)
{
    return OpusSetMaxPlaybackRate(m_encoder.get(), rateHz) < 0 ? -1 : 0;
}

} // namespace ztav
