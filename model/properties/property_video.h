#pragma once

#include "model/property.h"

#include <string>

namespace ztc {

/// When a video element starts and what follows its end.
struct PropertyVideo : PropertyRecord<PropertyVideo, PropertyType::Video>
{
    std::string autoPlayTime = "00:00.000"; ///< Page time at which the video starts by itself, as "mm:ss.zzz".
    bool isAutoFlip = false;                ///< Turn to the next page when the video ends.
    bool isAutoPlay = false;
    bool controlBarVisible = true;
};

} // namespace ztc
