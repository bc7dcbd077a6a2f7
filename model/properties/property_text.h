#pragma once

#include "model/property.h"

#include <string>

namespace ztc {

enum class TextHAlign { Left = 0, Center = 1, Right = 2, Justify = 3 };
enum class TextVAlign { Top = 0, Center = 1, Bottom = 2 };
enum class TextScript { Normal = 0, Superscript = 1, Subscript = 2 };

/// Which sides of a text box follow its text. Text areas keep their size.
enum class TextAdjust { Height = 0, WidthAndHeight = 1 };

/// The text style of a text box, a table or a table cell.
struct PropertyText : PropertyRecord<PropertyText, PropertyType::Text>
{
    static constexpr int kSingleLineHeight = 100;
    static constexpr int kMinLineHeight = 50;

    /// `percent`, or single spacing when it is too small to be meant.
    static constexpr int UsableLineHeight(int percent)
    {
        return percent < kMinLineHeight ? kSingleLineHeight : percent;
    }

    int fontSize = 24;
    std::string fontColor;
    int listType = 0;
    std::string fontFamily;
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Center;
    TextScript script = TextScript::Normal;
    bool bold = false;
    bool underline = false;
    bool italic = false;
    bool textArea = false; ///< A fixed-size area instead of a box sized to its text.
    bool strikeOut = false;
    int lineHeight = kSingleLineHeight; ///< Percent of the font's line.
    TextAdjust textAdjust = TextAdjust::Height;
};

} // namespace ztc
