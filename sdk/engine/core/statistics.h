#pragma once

namespace ztmp {

/// Counts the pictures shown and the sample frames played by all streams, and logs them every ten seconds.
void kit_statistic(bool isAudio, int count);

} // namespace ztmp
