#pragma once

#include "media_engine/ztav/modules/audio_coding/acm_codec_base.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"

namespace ztav {

namespace awsc {
struct Instance;
}

/// The AWSC send codec, for all three AWSC rows (codec id 0). AWSC chooses between 30 and 60 ms frames as its rate
/// allows, so the frame length follows the instance after every packet.
class AcmAwsc : public AcmCodecBase
{
public:
    explicit AcmAwsc(int codecId);
    ~AcmAwsc() override;

    int SetDecoderSampFreq(int16_t index) override;
    int SetEncoderSampFreq(int rateHz) override;
    int EncoderSampFreq(int& rateHz) override;
    int ConfigAwscBwe(int frameMs, int rate, bool enforceFrameSize) override;
    int SetAwscMaxPayloadSize(uint16_t bytes) override;
    int SetAwscMaxRate(uint32_t bitsPerSecond) override;
    int REDPayloadAWSC(int rate, int bandwidthIndex, uint8_t* payload, int16_t& length) override;
    int SetBitRateSafe(int bitsPerSecond) override;
    int GetEstimatedBandwidth() override;
    int SetEstimatedBandwidth(int bitsPerSecond) override;
    int GetRedPayload(uint8_t* payload, int16_t& length) override;
    void CurrentRate(int& rate) override;

protected:
    void DestructEncoderInst() override;
    int InternalEncode(uint8_t* payload, int16_t& length) override;
    int InternalInitEncoder(const AcmEncoderParams& params) override;
    int InternalCreateEncoder() override;

private:
    enum class CodingMode : int { Adaptive = 0, Fixed = 1 };

    void FollowFrameLength();

    CriticalSection m_codecLock;
    awsc::Instance* m_instance = nullptr;
    CodingMode m_mode = CodingMode::Fixed;
    int32_t m_bottleneck = 32000;
    int16_t m_samplesPer10Ms = 160;
};

} // namespace ztav
