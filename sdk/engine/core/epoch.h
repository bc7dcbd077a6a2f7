#pragma once

#include "sdk/engine/ffmpeg.h"

namespace ztmp {

/// The stretch of playback between two seeks. Whatever carries an older serial is out of date and is dropped.
struct Epoch
{
    int serial = 0;
    Micros start = 0;
};

} // namespace ztmp
