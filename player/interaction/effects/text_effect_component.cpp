#include "player/interaction/effects/text_effect_component.h"

#include "base/text_util.h"
#include "player/interaction/effects/effect_util.h"
#include "player/scene/items/text_element_item.h"
#include "player/scene/text_edit.h"

#include <QSignalBlocker>

#include <algorithm>

namespace ztcp {

namespace {

/// Beyond this no effect looks any different, and counts of letters would overflow.
constexpr double kMaxProgress = 255;

} // namespace

std::optional<TextEffectComponent::Letters> TextEffectComponent::letters() const
{
    TextEdit* edit = effect_util::textEditOf(*item());
    if (!edit)
        return {};
    if (!effect_util::hasLetterRange(effect()))
        return Letters{edit, 0, edit->document()->characterCount()};
    return Letters{edit, effect().startLetter(), effect().endLetter()};
}

bool TextEffectComponent::exist(const Letters& letters)
{
    return letters.start >= 0 && letters.start < std::min(letters.end, letters.edit->document()->characterCount());
}

bool TextEffectComponent::areWholeText(const Letters& letters)
{
    return letters.start == 0 && letters.end == letters.edit->document()->characterCount();
}

void TextEffectComponent::commit(const std::function<void(const Letters&)>& change)
{
    const std::optional<Letters> range = letters();
    if (!range)
        return;
    {
        const QSignalBlocker blocker(range->edit);
        range->edit->blockVScrollBarSignals(true);
        change(*range);
        range->edit->blockVScrollBarSignals(false);
    }
    static_cast<TextElementItem*>(item())->updateCurrentContent();
}

void TextEffectComponent::init()
{
    m_savedHtml.reset();
    commit([this](const Letters& range) {
        if (!exist(range))
            return;
        m_savedWholeText = areWholeText(range);
        m_savedHtml = m_savedWholeText ? ztcb::text_util::toHtml(*range.edit->document())
                                       : ztcb::text_util::selectedHtml(range.edit, range.start, range.end);
        showUnplayed(range);
    });
}

void TextEffectComponent::showTime(qint64 ms)
{
    const int pass = effect().duration();
    if (const std::optional<Letters> range = letters())
        showProgress(*range, pass > 0 ? std::min(static_cast<double>(ms) / pass, kMaxProgress) : 1.0);
}

void TextEffectComponent::showEnd()
{
    commit([this](const Letters& range) { showProgress(range, 1.0); });
}

void TextEffectComponent::undo()
{
    if (!m_savedHtml)
        return;
    commit([this](const Letters& range) {
        if (m_savedWholeText)
            range.edit->setHtml(*m_savedHtml);
        else
            ztcb::text_util::replaceHtml(range.edit, range.start, range.end, *m_savedHtml);
        // A typewriter is taken back to the whole text, not to an empty box.
        if (effect().effectValue() != ztc::EffectActionType::TextType)
            showUnplayed(range);
    });
}

} // namespace ztcp
