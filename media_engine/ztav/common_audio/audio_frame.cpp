#include "media_engine/ztav/common_audio/audio_frame.h"

#include <algorithm>

namespace ztav {

void AudioFrame::Add(const AudioFrame& other)
{
    if (channels < 1 || channels > 2 || other.channels != channels)
        return;
    const bool empty = samplesPerChannel == 0;
    if (!empty && samplesPerChannel != other.samplesPerChannel)
        return;
    samplesPerChannel = other.samplesPerChannel;

    if (vadActivity != VadActivity::Active && other.vadActivity != VadActivity::Passive)
        vadActivity = other.vadActivity;
    if (speechType != other.speechType)
        speechType = SpeechType::Undefined;

    std::transform(samples.begin(), samples.begin() + SampleCount(), other.samples.begin(), samples.begin(),
                   [empty](int own, int added) {
                       return static_cast<std::int16_t>(empty ? added : std::clamp(own + added, INT16_MIN, INT16_MAX));
                   });
    energy = kUnknownEnergy;
}

} // namespace ztav
