#pragma once

#include "model/property.h"

namespace ztc {

/// The geometry that every element has as its first record.
struct PropertyLayout : PropertyRecord<PropertyLayout, PropertyType::Layout>
{
    int x = 0; ///< On the page.
    int y = 0;
    int width = 0;
    int height = 0;
    int rotation = 0; ///< Degrees.
    int alpha = 100;  ///< Opacity in percent.
    int localX = 0;   ///< Relative to the parent element; kept up to date by the editor.
    int localY = 0;
    int localRotation = 0;
    bool isAutoAdjust = false;
    bool flipVertical = false;
    bool flipHorizontal = false;
};

} // namespace ztc
