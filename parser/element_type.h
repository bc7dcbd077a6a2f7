#pragma once

#include <string_view>

namespace ztcparser {

/// The element kinds as the XML tells them apart.
enum class ElementType {
    None = 0, ///< Written as an empty tag and not read.
    VideoSurface = 1,
    Group = 2,
    Exercise = 3, ///< No type name has it: it is what all question kinds share.
    ChoiceQuestion = 4,
    Drawn = 5, ///< All shapes and lines.
    Picture = 6,
    Table = 7,
    Text = 8,
    DynamicPanel = 9,
    Whiteboard = 10,
    Widget = 11,
    SummaryControl = 12,
    OralControl = 13,
    InputText = 14,
    RadioButton = 15,
    CheckBox = 16,
    Video = 17,
    Audio = 18,
    Wordpad = 19,
};

namespace player {

ElementType GetElementType(std::string_view typeName);

} // namespace player

namespace util {

/// Whether the name is that of a `ztc::ElementLineBase` kind.
bool IsLineType(std::string_view typeName);
/// Whether the name is that of a `ztc::ElementShape` kind.
bool IsShapeType(std::string_view typeName);

} // namespace util

} // namespace ztcparser
