#pragma once

#include "model/property.h"

#include <string>

namespace ztc {

enum class PictureShadowType { None = 0, Normal = 1, Roll = 2, White = 3 };

/// The resources and the look of a picture element.
struct PropertyPicture : PropertyRecord<PropertyPicture, PropertyType::Picture>
{
    std::string originRes; ///< The uncropped picture from which `res` was cut.
    PictureShadowType shadow = PictureShadowType::None;
    std::string res;          ///< The picture shown.
    bool enlargeable = false; ///< The learner may enlarge the picture.
};

} // namespace ztc
