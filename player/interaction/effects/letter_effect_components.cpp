#include "player/interaction/effects/letter_effect_components.h"

#include "base/text_util.h"
#include "model/elements/element_text.h"
#include "player/core/runtime/element.h"
#include "player/scene/element_item.h"
#include "player/scene/text_edit.h"

#include <algorithm>

namespace ztcp {

using namespace ztcb::text_util;
using Action = ztc::EffectActionType;

void TextFadeEffectComponent::showUnplayed(const Letters& letters)
{
    // Letters that leave give up their highlight.
    if (effect().type() == ztc::EffectType::Exit)
        setTextBackgroundColor(letters.edit, letters.start, letters.end, QStringLiteral("#01000000"), 1.0);
    setTextFadeEffect(letters.edit, letters.start, letters.end, effect().effectValue(), 0);
}

void TextFadeEffectComponent::showProgress(const Letters& letters, double progress)
{
    const Action value = effect().effectValue();
    const bool gradual = value == Action::FadeIn || value == Action::FadeOut;
    setTextFadeEffect(letters.edit, letters.start, letters.end, value, gradual ? progress : 1.0);
}

void TextSparkEffectComponent::showTime(qint64 ms)
{
    const int pass = effect().duration();
    TextEffectComponent::showTime(pass > 0 ? ms % pass : ms);
    if (pass > 0 && ms % pass != 0)
        repeatSound(ms, pass);
}

void TextSparkEffectComponent::showProgress(const Letters& letters, double progress)
{
    setTextSparkEffect(letters.edit, letters.start, letters.end, progress);
}

void TypewriteEffectComponent::showStart()
{
    commit([this](const Letters& letters) {
        showProgress(letters, 0);
        letters.edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    });
    showItem();
}

void TypewriteEffectComponent::showEnd()
{
    TextEffectComponent::showEnd();
    const auto* text = dynamic_cast<const ztc::ElementText*>(item()->element()->value());
    if (const std::optional<Letters> range = letters(); range && text && text->IsTextArea())
        range->edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    showItem();
}

void TypewriteEffectComponent::showProgress(const Letters& letters, double progress)
{
    setTextTypewriteEffect(letters.edit, effect().typeMode() != 0, progress);
}

void TextFillEffectComponent::showUnplayed(const Letters& letters)
{
    setTextFillEffect(letters.edit, letters.start, letters.end, false);
}

void TextFillEffectComponent::showProgress(const Letters& letters, double)
{
    setTextFillEffect(letters.edit, letters.start, letters.end, true);
}

void ColorEffectComponent::showProgress(const Letters& letters, double progress)
{
    setTextColorEffect(letters.edit, letters.start, letters.end, effect().textColorChanged(), std::min(progress, 1.0));
}

void UnderlineEffectComponent::showProgress(const Letters& letters, double progress)
{
    if (letters.start >= 0 && letters.start < letters.end)
        setTextUnderlineEffect(letters.edit, letters.start, letters.end, std::min(progress, 1.0));
}

void HighlightEffectComponent::showProgress(const Letters& letters, double progress)
{
    setTextBackgroundColorEffect(letters.edit, letters.start, letters.end, effect().textBgColor(), progress);
}

void BoldEffectComponent::showProgress(const Letters& letters, double)
{
    setTextBoldEffect(letters.edit, letters.start, letters.end);
}

void StrikeoutEffectComponent::showProgress(const Letters& letters, double)
{
    setTextStrikeoutEffect(letters.edit, letters.start, letters.end);
}

void ItalicEffectComponent::showProgress(const Letters& letters, double)
{
    setTextItalicEffect(letters.edit, letters.start, letters.end);
}

} // namespace ztcp
