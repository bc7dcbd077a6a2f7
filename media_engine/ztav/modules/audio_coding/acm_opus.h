#pragma once

#include "media_engine/ztav/modules/audio_coding/acm_codec_base.h"

#include <memory>

namespace ztav {

struct OpusEncoderRecord;

/// The Opus send codec (rows 20-22). Has in-band FEC.
class AcmOpus : public AcmCodecBase
{
public:
    explicit AcmOpus(int codecId);
    ~AcmOpus() override;

    int SetFEC(bool enable) override;
    /// Steps the expected loss to 0, 1, 5, 10 or 20 %, with some hysteresis against the current step.
    int SetPacketLossRate(int percent) override;
    int SetOpusMaxPlaybackRate(int rateHz) override;
    int SetBitRateSafe(int bitsPerSecond) override;

protected:
    void DestructEncoderInst() override;
    int InternalEncode(uint8_t* payload, int16_t& length) override;
    int InternalInitEncoder(const AcmEncoderParams& params) override;
    int InternalCreateEncoder() override { return 0; }

private:
    static constexpr int kMaxPayloadBytes = 7680;

    std::unique_ptr<OpusEncoderRecord> m_encoder;
    int32_t m_bitRate = 20000;
    int32_t m_opusChannels = 1;
    int32_t m_packetLossPercent = 0;
};

} // namespace ztav
