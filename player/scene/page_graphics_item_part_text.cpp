// How a page item hides, shows and fills the letters that text effects work on.

#include "base/text_util.h"
#include "player/scene/items/text_element_item.h"
#include "player/scene/page_graphics_item.h"
#include "player/scene/text_edit.h"

#include <QScrollBar>

namespace ztcp {

namespace {

constexpr int kShownAlpha = 255;

bool isFill(const Effect& effect)
{
    return effect.effectValue() == ztc::EffectActionType::TextFill;
}

bool hasRange(const Effect& effect)
{
    // Letters 0 to 0 stand for no range at all, while 0 to 5 is a range that starts at the very
    // beginning.
    return effect.startLetter() != 0 || effect.endLetter() != 0;
}

template <class Visitor>
void forEachTextEffect(const PageGraphicsItem& page, const PartTextEffects& effects, Visitor visit)
{
    for (auto it = effects.begin(); it != effects.end(); ++it) {
        // Elements without an item here, items that are no text and texts without an editor are
        // passed over. dynamic_cast of null gives null, so a missing item needs no test of its
        // own.
        const auto* item = dynamic_cast<TextElementItem*>(page.elementItem(it.key()));
        if (TextEdit* edit = item ? item->edit() : nullptr) {
            for (const Effect& effect : it.value())
                visit(edit, effect);
        }
    }
}

} // namespace

void PageGraphicsItem::hidePartText(const PartTextEffects& effects)
{
    forEachTextEffect(*this, effects, [](TextEdit* edit, const Effect& effect) {
        const int start = effect.startLetter();
        const int end = effect.endLetter();
        // A fill effect is switched off here and not made transparent. An end of 0 reaches to the
        // end of the text: 0 to 0 with 20 characters covers 0 to 20.
        if (isFill(effect))
            ztcb::text_util::setTextFillEffect(edit, start, end != 0 ? end : edit->document()->characterCount(), false);
        else if (hasRange(effect))
            ztcb::text_util::setTextForegroundAlpha(edit, start, end, ztcb::text_util::kHiddenAlpha);
    });
}

void PageGraphicsItem::showPartText(const PartTextEffects& effects)
{
    forEachTextEffect(*this, effects, [](TextEdit* edit, const Effect& effect) {
        // hidePartText() made nothing transparent for an effect without a range, so there is
        // nothing to bring back.
        if (hasRange(effect))
            ztcb::text_util::setTextForegroundAlpha(edit, effect.startLetter(), effect.endLetter(), kShownAlpha);
    });
}

void PageGraphicsItem::setPartTextFill(const PartTextEffects& effects, bool on)
{
    forEachTextEffect(*this, effects, [on](TextEdit* edit, const Effect& effect) {
        if (!isFill(effect))
            return;
        // Read before the text is changed and put back after it, so that the fill does not leave
        // the view scrolled elsewhere.
        const int scrolled = edit->verticalScrollBar()->value();
        const int end = hasRange(effect) ? effect.endLetter() : edit->document()->characterCount();
        ztcb::text_util::setTextFillEffect(edit, effect.startLetter(), end, on);
        edit->verticalScrollBar()->setValue(scrolled);
    });
}

} // namespace ztcp
