#pragma once

#include <cstdint>

namespace ztav {

/// Nanoseconds of the monotonic clock.
using TickTime = int64_t;

TickTime TickNowNs();
/// The tick in milliseconds, the clock of render times and time-outs.
int64_t TickNowMs();

} // namespace ztav
