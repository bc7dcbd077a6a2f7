#pragma once

#include "media_engine/ztav/modules/audio_coding/acm_codec_base.h"

namespace ztav {

/// Uncompressed 16-bit send codecs: "L16" writes each sample high byte first, "PCML" low byte first.
template <bool BigEndian>
class AcmLinearPcm : public AcmCodecBase
{
public:
    using AcmCodecBase::AcmCodecBase;

protected:
    void DestructEncoderInst() override { m_encoderExists = false; }
    int InternalEncode(uint8_t* payload, int16_t& length) override;
    int InternalInitEncoder(const AcmEncoderParams&) override { return 0; }
    int InternalCreateEncoder() override { return 0; }
};

using AcmPcm16B = AcmLinearPcm<true>;
using AcmPcmL = AcmLinearPcm<false>;

extern template class AcmLinearPcm<true>;
extern template class AcmLinearPcm<false>;

} // namespace ztav
