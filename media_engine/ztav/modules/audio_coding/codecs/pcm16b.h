#pragma once

#include <cstdint>

namespace ztav {

/// Writes each sample as two bytes, high byte first. Answers 2 x count.
int16_t Pcm16bEncode(const int16_t* samples, int16_t count, uint8_t* out);

} // namespace ztav
