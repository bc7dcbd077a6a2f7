#pragma once

#include "model/property.h"

/// The change kinds that the content items react to, beside those that ElementChange names. They travel as ints
/// through Element::notifyChanged().
namespace content_changes {

enum Kind {
    TextFontColor = 9,
    TextFontFamily = 10,
    TextFontSize = 11,
    TextLineHeight = 12,
    TextBold = 13,
    TextItalic = 14,
    TextUnderline = 15,
    TextStrikeOut = 16,
    TextAlignment = 17,
    TextArea = 20,
    PictureShadow = 22,
    AudioPlayMode = 25,
    VideoControlBar = 28,
    LineType = 30,
    Thickness = 31,
    FillColor = 32,
    LineColor = 33,
    CornerRadius = 34,
    Points = 45,
    TextScript = 47,
    AccuracyVisible = 59,
    InputFontSize = 71,
    InputMaxLength = 72,
    InputPlaceholder = 73,
    Checked = 75,
    TextSize = 85,
    WordpadBackground = 91,
    TextStyleApplied = 92,
};

/// The property type of a change that concerns no single property.
constexpr ztc::PropertyType kNoProperty = ztc::PropertyType(0);

} // namespace content_changes
