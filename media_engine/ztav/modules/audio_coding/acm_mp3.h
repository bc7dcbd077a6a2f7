#pragma once

#include "media_engine/ztav/modules/audio_coding/acm_codec_base.h"

#include <memory>

namespace ztav {

struct Mp3EncoderRecord;

/// The MP3 send codec (rows 28 and 29). A packet holds what LAME finished from the frame, often nothing.
class AcmMp3 : public AcmCodecBase
{
public:
    /// The most that one packet of at most 960 samples can take: LAME's bound of 1.25 x samples + 7200.
    static constexpr int kMaxPayloadBytes = 15360;

    explicit AcmMp3(int codecId);
    ~AcmMp3() override;

    int SetBitRateSafe(int bitsPerSecond) override;

protected:
    void DestructEncoderInst() override;
    int InternalEncode(uint8_t* payload, int16_t& length) override;
    int InternalInitEncoder(const AcmEncoderParams& params) override;
    int InternalCreateEncoder() override { return 0; }

private:
    std::unique_ptr<Mp3EncoderRecord> m_encoder;
    int32_t m_mp3Channels = 1;
};

} // namespace ztav
