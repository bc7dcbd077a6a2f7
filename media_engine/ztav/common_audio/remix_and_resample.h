#pragma once

#include "media_engine/ztav/common_audio/audio_frame.h"
#include "media_engine/ztav/common_audio/push_resampler.h"

namespace ztav {

/// Converts a 10 ms frame to the sample rate and channel count already set in `destination`, which gets silence if
/// that is not possible. `resampler` carries the stream's state from call to call.
void RemixAndResample(const AudioFrame& source, PushResampler& resampler, AudioFrame& destination);

} // namespace ztav
