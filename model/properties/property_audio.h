#pragma once

#include "model/property.h"

namespace ztc {

enum class AudioModeType { Standard = 0, Compact = 1 };

/// How an audio element is shown and what follows its end.
struct PropertyAudio : PropertyRecord<PropertyAudio, PropertyType::Audio>
{
    AudioModeType mode = AudioModeType::Standard;
    bool autoFlip = false; ///< Turn to the next page when the audio ends.
};

} // namespace ztc
