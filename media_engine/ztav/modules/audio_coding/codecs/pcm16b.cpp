/*
 * Turns 16-bit samples into big-endian byte pairs, going through an unsigned value, so -2 comes
 * out as FF, FE.
 */
#include "media_engine/ztav/modules/audio_coding/codecs/pcm16b.h"

namespace ztav {

int16_t Pcm16bEncode(const int16_t* samples, int16_t count, uint8_t* out)
{
    for (int i = 0; i < count; ++i) {
        const auto sample = static_cast<uint16_t>(samples[i]);
        out[2 * i] = static_cast<uint8_t>(sample >> 8);
        out[2 * i + 1] = static_cast<uint8_t>(sample & 0xFF);
    }
    return static_cast<int16_t>(2 * count);
}

} // namespace ztav
