/*
 * Answers questions about effects from their values and the present state of their items, keeping
 * no state of its own. Conflicts are found by mapping each effect value to a set of property bits
 * and looking for an overlap. Several rules test a range of effect values and so depend on the
 * order of the enumerators in `ztc::EffectActionType`.
 */
#include "player/interaction/effects/effect_util.h"

#include "player/core/runtime/elements/dynamic_panel_element.h"
#include "player/core/runtime/elements/text_element.h"
#include "player/scene/items/text_element_item.h"
#include "player/scene/text_edit.h"

#include <algorithm>

namespace ztcp::effect_util {

using Action = ztc::EffectActionType;

namespace {

constexpr int kInstantSpanMs = 100;

// Each property has a bit of its own, so sets combine with | and overlap with &. On a text, FadeIn
// (Opacity and Text) meets TextType (Text) and conflicts; on another element, FadeIn (Opacity) and
// ZoomOut (Scale) run side by side.
enum ChangedProperty { Opacity = 0x1, Scale = 0x10, Rotation = 0x100, Text = 0x1000, Clip = 0x10000, Pos = 0x100000 };

bool isAmong(Action value, Action first, Action last)
{
    return value >= first && value <= last;
}

bool supportHoldTime(Action value)
{
    return isAmong(value, Action::TextColorChanged, Action::TextItalic);
}

int getEffectChangedProperty(const Element& element, Action value)
{
    switch (value) {
    case Action::FadeIn:
    case Action::Appear:
    case Action::Spark:
    case Action::FadeOut:
    case Action::Disappear:
        return isText(element) ? Opacity | Text : Opacity;
    case Action::WipeIn:
        return Opacity | Clip;
    case Action::ZoomIn:
        return Opacity | Scale;
    case Action::TextType:
    case Action::TextFill:
        return Text;
    case Action::Rotation:
        return Rotation;
    case Action::Move:
        return Pos;
    case Action::ZoomOut:
        return Scale;
    default:
        // A value that yields 0 conflicts with nothing, itself included.
        return supportHoldTime(value) ? Text : 0;
    }
}

bool isAlreadyHighlighted(const ElementItem& item, const Effect& effect)
{
    TextEdit* edit = textEditOf(item);
    QColor color;
    return edit && isSameBackgroundColor(getTextCharFormats(edit, effect.startLetter(), effect.endLetter()), &color)
           && color == QColor(effect.textBgColor());
}

} // namespace

bool isText(const Element& element)
{
    return element.as<TextElement>() != nullptr;
}

TextEdit* textEditOf(const ElementItem& item)
{
    const auto* text = dynamic_cast<const TextElementItem*>(&item);
    return text ? text->edit() : nullptr;
}

bool hasLetterRange(const Effect& effect)
{
    return effect.startLetter() != 0 || effect.endLetter() != 0;
}

bool isOnTimeline(const Effect& effect)
{
    return effect.purpose() != ztc::EffectPurpose::Trigger && effect.startTime() >= 0;
}

int span(const Effect& effect)
{
    const int total = effect.totalDuration();
    return total > 0 ? total : kInstantSpanMs;
}

bool isHeld(const Effect& effect)
{
    return supportHoldTime(effect.effectValue()) && effect.useHoldTime();
}

// Widened before adding, so that a long hold time does not overflow an int.
qint64 holdSpan(const Effect& effect)
{
    return qint64{span(effect)} + effect.holdTime();
}

bool needInterrupt(const Element& element, Action runningValue, Action newValue)
{
    return (getEffectChangedProperty(element, runningValue) & getEffectChangedProperty(element, newValue)) != 0;
}

bool isPremiseCondition(const ElementItem& item, const Effect& effect)
{
    const Action value = effect.effectValue();
    if (value == Action::TextHighlight)
        return !isAlreadyHighlighted(item, effect);
    // Whether the whole item is visible says nothing about some of its letters, so such effects
    // pass without the tests below.
    if (hasLetterRange(effect) && isText(*item.element()))
        return true;
    // An entrance is pointless only if the item is visible at its designed opacity. Alpha is a
    // percentage: 80 is compared as 0.8, and an item still at 0.5 may enter.
    if (isAmong(value, Action::FadeIn, Action::TextType))
        return !item.isVisible() || !qFuzzyCompare(item.opacity(), item.element()->alpha() / 100.0);
    if (isAmong(value, Action::FadeOut, Action::ZoomOut))
        return item.isVisible();
    return true;
}

bool forceDynamicPanelVisible(const Element& element)
{
    const auto* panel = element.as<DynamicPanelElement>();
    return panel && panel->visibilityOverride() != DynamicPanelElement::VisibilityOverride::None;
}

QList<QTextCharFormat> getTextCharFormats(TextEdit* edit, int start, int end)
{
    QList<QTextCharFormat> formats;
    if (start < 0)
        return formats;

    // A cursor reports the format of the letter before it, whichever way the text runs.
    QTextCursor cursor(edit->document());
    // The document's count includes the closing paragraph mark, which is no letter. For "hello" it
    // is 6, so an `end` of 9 is cut to 5.
    const int last = std::min(end, edit->document()->characterCount() - 1);
    for (int position = start; position < last; ++position) {
        // For [1, 3) the cursor goes to 2 and then 3, which reads the letters at 1 and 2.
        cursor.setPosition(position + 1);
        formats.append(cursor.charFormat());
    }
    return formats;
}

bool isSameBackgroundColor(const QList<QTextCharFormat>& formats, QColor* color)
{
    if (formats.isEmpty())
        return true;
    const QColor first = formats.first().background().color();
    const bool same = std::all_of(formats.begin(), formats.end(),
                                  [&](const QTextCharFormat& format) { return format.background().color() == first; });
    if (same && color)
        *color = first;
    return same;
}

} // namespace ztcp::effect_util
