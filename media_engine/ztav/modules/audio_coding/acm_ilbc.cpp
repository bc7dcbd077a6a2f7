/*
 * Checks iLBC packet sizes and bit rates and turns them into a 20 or 30 ms frame length, while
 * creating an encoder and encoding both fail with -1.
 */
#include "media_engine/ztav/modules/audio_coding/acm_ilbc.h"

namespace ztav {

int AcmIlbc::InternalCreateEncoder()
{
    TraceError("InternalCreateEncoder: cannot create instance for ILBC encoder");
    return -1;
}

int AcmIlbc::InternalInitEncoder(const AcmEncoderParams& params)
{
    switch (params.codec.pacsize) {
    // At 8000 Hz, 160 samples are one 20 ms frame and 320 are two.
    case 160:
    case 320:
        m_frameMs = 20;
        return 0;
    case 240:
    case 480:
        m_frameMs = 30;
        return 0;
    default:
        TraceError("InternalInitEncoder: invalid processing block");
        return -1;
    }
}

int AcmIlbc::InternalEncode(uint8_t*, int16_t& length)
{
    // Unreachable while no encoder can be made.
    length = 0;
    TraceError("InternalEncode: error in encode for ILBC");
    return -1;
}

int AcmIlbc::SetBitRateSafe(int bitsPerSecond)
{
    if (bitsPerSecond != 15200 && bitsPerSecond != 13300)
        return -1;
    // The packet size in m_params is left as it was.
    m_frameMs = bitsPerSecond == 15200 ? 20 : 30;
    m_params.codec.rate = bitsPerSecond;
    return 0;
}

} // namespace ztav
