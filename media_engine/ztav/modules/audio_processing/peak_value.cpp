/*
 * Searches in int, where the magnitude of -32768 fits, and caps the result before narrowing; a
 * null pointer gives 0.
 */
#include "media_engine/ztav/modules/audio_processing/peak_value.h"

#include <algorithm>
#include <cstdlib>

namespace ztav {

std::int16_t MaxAbsValueW16(const std::int16_t* samples, std::size_t length)
{
    int peak = 0;
    for (std::size_t i = 0; samples && i < length; ++i)
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return static_cast<std::int16_t>(std::min(peak, 32767));
}

} // namespace ztav
