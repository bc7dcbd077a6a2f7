#pragma once

#include <cstddef>
#include <cstdint>

namespace ztav {

/// The largest magnitude among the samples, at most 32767 (so -32768 counts as 32767); 0 for none.
std::int16_t MaxAbsValueW16(const std::int16_t* samples, std::size_t length);

} // namespace ztav
