#pragma once

#include "player/core/runtime/effect_list.h"
#include "player/scene/part_text_effects.h"

#include <QList>

#include <functional>
#include <vector>

namespace ztcp {

class Element;
class Page;
class TextElement;

/// The effects of one page, sorted once, and what follows from them without playing any. Times are the page's.
class PageEffects
{
public:
    struct Entry
    {
        Element* element;
        EffectList effects;
    };
    using TextFilter = std::function<bool(const TextElement&, const Effect&)>;

    PageEffects() = default;
    explicit PageEffects(const Page& page);

    /// The elements that have effects, members of groups included, and the dynamic panels.
    const std::vector<Entry>& entries() const { return m_entries; }

    /// The elements that are still to enter when the page starts, and those that have left by `time`.
    QList<Element*> hiddenAtBegin() const;
    QList<Element*> hiddenAt(qint64 time) const;
    /// The effects whose letters are still to enter when the page starts, and those whose letters must be there to
    /// leave.
    PartTextEffects lettersHiddenAtBegin() const;
    PartTextEffects lettersShownAtBegin() const;
    /// The effects that fill a blank in a text.
    PartTextEffects textFills(const TextFilter& filter) const;

private:
    QList<Element*> hiddenElements(const std::function<bool(const Entry&)>& isHidden) const;
    PartTextEffects textEffects(const TextFilter& filter) const;

    std::vector<Entry> m_entries;
};

} // namespace ztcp
