/*
 * Packs 16-bit samples into bytes without compression, in the byte order the template argument
 * selects, and moves the input position past them.
 */
#include "media_engine/ztav/modules/audio_coding/acm_pcm16b.h"

#include "media_engine/ztav/modules/audio_coding/codecs/pcm16b.h"

namespace ztav {

template <bool BigEndian>
int AcmLinearPcm<BigEndian>::InternalEncode(uint8_t* payload, int16_t& length)
{
    const int count = m_frameLength * m_channels;
    const int16_t* samples = m_input.get() + m_readCount;
    if constexpr (BigEndian) {
        length = Pcm16bEncode(samples, static_cast<int16_t>(count), payload);
    } else {
        for (int i = 0; i < count; ++i) {
            const auto sample = static_cast<uint16_t>(samples[i]);
            // Low byte first: sample 0x1234 becomes 0x34, 0x12, and -2 (0xFFFE) becomes 0xFE,
            // 0xFF.
            payload[2 * i] = static_cast<uint8_t>(sample & 0xFF);
            payload[2 * i + 1] = static_cast<uint8_t>(sample >> 8);
        }
        length = static_cast<int16_t>(2 * count);
    }
    m_readCount = static_cast<int16_t>(m_readCount + count);
    return length;
}

// The template body is visible only here, so these instantiations supply the code that the
// header's extern declarations refer to.
template class AcmLinearPcm<true>;
template class AcmLinearPcm<false>;

} // namespace ztav
