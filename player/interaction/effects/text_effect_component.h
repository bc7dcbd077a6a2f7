#pragma once

#include "player/interaction/effects/effect_component.h"

#include <QString>

#include <functional>
#include <optional>

namespace ztcp {

class TextEdit;

/// An effect on the letters of a text rather than on its item. It leaves alone an item that is no text, and a text
/// while that shows a state.
class TextEffectComponent : public EffectComponent
{
public:
    using EffectComponent::EffectComponent;

protected:
    /// The document positions [start, end) of an edit.
    struct Letters
    {
        TextEdit* edit;
        int start;
        int end;
    };

    /// Formats the letters for a progress from 0 to 1; an effect that repeats goes beyond.
    virtual void showProgress(const Letters& letters, double progress) = 0;
    /// Formats them as they are to look before the effect.
    virtual void showUnplayed(const Letters&) {}

    void init() override;
    void showTime(qint64 ms) override;
    void showEnd() override;
    void undo() override;

    /// Those that the effect names, or all.
    std::optional<Letters> letters() const;
    /// Changes the letters in a way that lasts, which their element has to hear of.
    void commit(const std::function<void(const Letters&)>& change);

private:
    static bool exist(const Letters& letters);
    static bool areWholeText(const Letters& letters);

    std::optional<QString> m_savedHtml;
    bool m_savedWholeText = false;
};

} // namespace ztcp
