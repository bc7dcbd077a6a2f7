#pragma once

namespace ztc {

/// What an effect does to its element's visibility.
enum class EffectType { Enter = 0, Exit = 1, Emphasis = 2 };

/// Which animation an effect plays.
enum class EffectActionType {
    Invalid = -1, ///< None chosen yet, or a stored word that is not known.
    None = 0,
    // Enter
    FadeIn = 1,
    Appear = 2,
    WipeIn = 3,
    ZoomIn = 4,
    TextType = 5,
    TextFill = 6,
    // Emphasis
    Spark = 7,
    Rotation = 8,
    Move = 9,
    Pop = 10,
    TextColorChanged = 11,
    TextUnderline = 12,
    TextHighlight = 13,
    TextBold = 14,
    TextStrikeOut = 15,
    TextItalic = 16,
    // Exit
    FadeOut = 17,
    Disappear = 18,
    ZoomOut = 19,
};

/// What starts an effect: the page's time line, or a trigger's effect action.
enum class EffectPurpose { Timeline = 0, Trigger = 1 };

enum class EffectMoveType { Line = 0, FreePath = 1, Curve = 2 };

/// Where a straight move starts: at the element's designed position, or wherever it is at that moment.
enum class BeginPosType { Origin = 0, Current = 1 };

/// Whether a straight move's point is an offset from the element's position or a position on the page.
enum class EndPosType { Relative = 0, Absolute = 1 };

/// Which setting of an effect an edit changed, as far as the views need to tell them apart.
enum class EffectPropertyType { Other = 0, EffectType = 1, MoveType = 2, EndPoint = 3, LetterRange = 4 };

} // namespace ztc
