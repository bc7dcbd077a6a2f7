/*
 * Sorts effects by their action type and, for entering and leaving ones, by letter range, without
 * changing the effect.
 */
#include "base/text_util.h"

#include "model/effects/effect.h"

namespace ztcb::text_util {

using Action = ztc::EffectActionType;

namespace {

// A range from 0 to 0 counts as none, while 0 to 3 counts.
bool hasLetterRange(const ztc::Effect& effect)
{
    return effect.startLetter != 0 || effect.endLetter != 0;
}

} // namespace

bool isPartTextEffect(Action effectValue)
{
    switch (effectValue) {
    case Action::FadeIn:
    case Action::Appear:
    case Action::TextFill:
    case Action::Spark:
    case Action::TextColorChanged:
    case Action::TextUnderline:
    case Action::TextHighlight:
    case Action::TextBold:
    case Action::TextStrikeOut:
    case Action::TextItalic:
    case Action::FadeOut:
    case Action::Disappear:
        return true;
    default:
        return false;
    }
}

bool isPartTextEnterEffect(const ztc::Effect& effect)
{
    const bool enters = effect.effectValue == Action::FadeIn || effect.effectValue == Action::Appear;
    // TextFill enters even without a range; FadeIn and Appear without one concern the whole
    // element, so they don't count here.
    return (enters && hasLetterRange(effect)) || effect.effectValue == Action::TextFill;
}

bool isPartTextOutEffect(const ztc::Effect& effect)
{
    const bool exits = effect.effectValue == Action::FadeOut || effect.effectValue == Action::Disappear;
    return exits && hasLetterRange(effect);
}

} // namespace ztcb::text_util
