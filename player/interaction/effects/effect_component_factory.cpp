/*
 * Chooses the component class for an effect by looking up its type and value together in one
 * constant table, whose rows hold plain function pointers that build the component. Most rows lead
 * to a fixed class, while the fades and the spark first look at the element, so one effect value
 * can end in different classes. The caller owns the result and has to be ready for null.
 */
#include "player/interaction/effects/effect_component_factory.h"

#include "player/interaction/effects/effect_util.h"
#include "player/interaction/effects/letter_effect_components.h"
#include "player/interaction/effects/opacity_effect_components.h"
#include "player/interaction/effects/transform_effect_components.h"
#include "player/interaction/effects/wipe_effect_component.h"
#include "player/scene/element_item.h"

namespace ztcp {

namespace {

using Kind = ztc::EffectType;
using Action = ztc::EffectActionType;
using Maker = std::unique_ptr<EffectComponent> (*)(ElementItem*, const Effect&);

template <class Component>
std::unique_ptr<EffectComponent> make(ElementItem* item, const Effect& effect)
{
    return std::make_unique<Component>(item, effect);
}

// A text with a letter range gets TextFadeEffectComponent whichever way it fades: FadeIn and
// FadeOut on letters 2 to 5 both end there. With the range 0 to 0, or on an element that is no
// text, `WholeItem` decides.
template <class WholeItem>
std::unique_ptr<EffectComponent> makeFade(ElementItem* item, const Effect& effect)
{
    const bool onLetters = effect_util::isText(*item->element()) && effect_util::hasLetterRange(effect);
    return onLetters ? make<TextFadeEffectComponent>(item, effect) : make<WholeItem>(item, effect);
}

// Unlike the fades, this ignores the letter range: a text gets the letter version even when the
// range is 0 to 0.
std::unique_ptr<EffectComponent> makeSpark(ElementItem* item, const Effect& effect)
{
    const bool onLetters = effect_util::isText(*item->element());
    return onLetters ? make<TextSparkEffectComponent>(item, effect) : make<SparkEffectComponent>(item, effect);
}

// Type and value form the key, and no pair occurs twice, so the order of the rows does not matter.
// A value under another type finds no row: Exit with FadeIn gives null.
constexpr struct
{
    Kind kind;
    Action value;
    Maker make;
} kMakers[] = {
    {Kind::Enter, Action::FadeIn, makeFade<FadeInEffectComponent>},
    {Kind::Enter, Action::Appear, makeFade<FadeInEffectComponent>},
    {Kind::Enter, Action::WipeIn, make<WipeEffectComponent>},
    {Kind::Enter, Action::ZoomIn, make<FadeZoomInEffectComponent>},
    {Kind::Enter, Action::TextType, make<TypewriteEffectComponent>},
    {Kind::Enter, Action::TextFill, make<TextFillEffectComponent>},
    {Kind::Emphasis, Action::Spark, makeSpark},
    {Kind::Emphasis, Action::Rotation, make<RotateEffectComponent>},
    {Kind::Emphasis, Action::Move, make<MoveEffectComponent>},
    {Kind::Emphasis, Action::Pop, make<ZoomEffectComponent>},
    {Kind::Emphasis, Action::TextColorChanged, make<ColorEffectComponent>},
    {Kind::Emphasis, Action::TextUnderline, make<UnderlineEffectComponent>},
    {Kind::Emphasis, Action::TextHighlight, make<HighlightEffectComponent>},
    {Kind::Emphasis, Action::TextBold, make<BoldEffectComponent>},
    {Kind::Emphasis, Action::TextStrikeOut, make<StrikeoutEffectComponent>},
    {Kind::Emphasis, Action::TextItalic, make<ItalicEffectComponent>},
    {Kind::Exit, Action::FadeOut, makeFade<FadeOutEffectComponent>},
    {Kind::Exit, Action::Disappear, makeFade<FadeOutEffectComponent>},
    {Kind::Exit, Action::ZoomOut, make<ZoomEffectComponent>},
};

} // namespace

std::unique_ptr<EffectComponent> EffectComponentFactory::create(ElementItem* item, const Effect& effect)
{
    for (const auto& maker : kMakers) {
        if (maker.kind == effect.type() && maker.value == effect.effectValue())
            return maker.make(item, effect);
    }
    return nullptr;
}

} // namespace ztcp
