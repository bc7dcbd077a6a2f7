#pragma once

#include "media_engine/ztav/modules/audio_coding/acm_codec_base.h"

namespace ztav {

/// The iLBC send codec (row 19). This build has no iLBC encoder, so creating one fails and iLBC cannot be registered
/// as a send codec; the checks of its settings still hold.
class AcmIlbc : public AcmCodecBase
{
public:
    using AcmCodecBase::AcmCodecBase;

    /// 15200 selects 20 ms frames, 13300 30 ms frames.
    int SetBitRateSafe(int bitsPerSecond) override;

protected:
    void DestructEncoderInst() override { m_encoderExists = false; }
    int InternalEncode(uint8_t* payload, int16_t& length) override;
    int InternalInitEncoder(const AcmEncoderParams& params) override;
    int InternalCreateEncoder() override;

private:
    int m_frameMs = 30;
};

} // namespace ztav
