#pragma once

#include "media_engine/ztav/common_audio/audio_frame.h"

#include <cstdint>

/// Sample operations on audio frames. Those with a result answer -1 for a frame with the wrong channel count.
namespace ztav::AudioFrameOps {

/// Source and target of these two may be the same buffer.
void MonoToStereo(const std::int16_t* mono, int samplesPerChannel, std::int16_t* stereo);
void StereoToMono(const std::int16_t* stereo, int samplesPerChannel, std::int16_t* mono);

/// Also fails if the stereo samples would fill the whole frame.
int MonoToStereoFrame(AudioFrame& frame);
int StereoToMonoFrame(AudioFrame& frame);

void SwapStereoChannels(AudioFrame& frame);
void Mute(AudioFrame& frame);

/// Scales the channels of a stereo frame. Samples that overflow wrap around.
int Scale(float left, float right, AudioFrame& frame);
/// Scales all samples, clamping those that overflow.
int ScaleWithSat(float factor, AudioFrame& frame);

} // namespace ztav::AudioFrameOps
