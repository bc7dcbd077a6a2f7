#include "player/interaction/effects/page_effects.h"

#include "base/text_util.h"
#include "player/core/runtime/elements/dynamic_panel_element.h"
#include "player/core/runtime/elements/text_element.h"
#include "player/core/runtime/page.h"
#include "player/interaction/effects/effect_util.h"

#include <utility>

namespace ztcp {

using ztc::EffectPurpose;
using ztc::EffectType;

namespace {

bool lettersEnter(const Element& element, const Effect& effect)
{
    return ztcb::text_util::isPartTextEnterEffect(*effect.value()) && effect_util::isText(element);
}

bool lettersLeave(const Element& element, const Effect& effect)
{
    return ztcb::text_util::isPartTextOutEffect(*effect.value()) && effect_util::isText(element);
}

/// Whether the effect has a say in whether its element shows.
bool entersOrExits(const Element& element, const Effect& effect)
{
    return (effect.type() == EffectType::Enter || effect.type() == EffectType::Exit)
           && effect.effectValue() != ztc::EffectActionType::Invalid && !lettersEnter(element, effect);
}

bool isStillToEnter(const PageEffects::Entry& entry)
{
    bool isFirstOnTimeline = true;
    for (const Effect& effect : entry.effects) {
        if (!entersOrExits(*entry.element, effect))
            continue;
        const bool decides = effect.purpose() == EffectPurpose::Trigger || std::exchange(isFirstOnTimeline, false);
        if (decides && effect.type() == EffectType::Enter)
            return true;
    }
    return false;
}

bool hasLeft(const PageEffects::Entry& entry, qint64 time)
{
    bool left = false;
    for (const Effect& effect : entry.effects) {
        const bool isOver = effect_util::isOnTimeline(effect) && time - effect.startTime() >= effect.totalDuration();
        if (isOver && entersOrExits(*entry.element, effect))
            left = effect.type() == EffectType::Exit && !lettersLeave(*entry.element, effect);
    }
    return left;
}

} // namespace

PageEffects::PageEffects(const Page& page)
{
    const QList<Element*> elements = page.elementsWithGroupChildren();
    for (Element* element : elements) {
        if (EffectList effects(element); !effects.isEmpty() || element->as<DynamicPanelElement>())
            m_entries.push_back({element, std::move(effects)});
    }
}

QList<Element*> PageEffects::hiddenElements(const std::function<bool(const Entry&)>& isHidden) const
{
    using Override = DynamicPanelElement::VisibilityOverride;

    QList<Element*> elements;
    for (const Entry& entry : m_entries) {
        const auto* panel = entry.element->as<DynamicPanelElement>();
        const Override forced = panel ? panel->visibilityOverride() : Override::None;
        if (forced == Override::None ? isHidden(entry) : forced != Override::ShownByEffect)
            elements.append(entry.element);
    }
    return elements;
}

QList<Element*> PageEffects::hiddenAtBegin() const
{
    return hiddenElements(isStillToEnter);
}

QList<Element*> PageEffects::hiddenAt(qint64 time) const
{
    return hiddenElements([time](const Entry& entry) { return hasLeft(entry, time); });
}

PartTextEffects PageEffects::textEffects(const TextFilter& filter) const
{
    PartTextEffects found;
    for (const Entry& entry : m_entries) {
        const auto* text = entry.element->as<TextElement>();
        if (!text)
            continue;
        for (const Effect& effect : entry.effects) {
            if (filter(*text, effect))
                found[entry.element].append(effect);
        }
    }
    return found;
}

PartTextEffects PageEffects::lettersHiddenAtBegin() const
{
    return textEffects(lettersEnter);
}

PartTextEffects PageEffects::lettersShownAtBegin() const
{
    const PartTextEffects changes = textEffects([](const TextElement& text, const Effect& effect) {
        return effect_util::isOnTimeline(effect) && (lettersEnter(text, effect) || lettersLeave(text, effect));
    });

    PartTextEffects shown;
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (const Effect& first = it->first(); first.startTime() > 0 && lettersLeave(*it.key(), first))
            shown[it.key()].append(first);
    }
    return shown;
}

PartTextEffects PageEffects::textFills(const TextFilter& filter) const
{
    return textEffects([&](const TextElement& text, const Effect& effect) {
        return effect.effectValue() == ztc::EffectActionType::TextFill && filter(text, effect);
    });
}

} // namespace ztcp
