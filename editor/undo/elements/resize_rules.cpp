#include "editor/undo/elements/resize_rules.h"

#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/undo/elements/element_undo_command.h"
#include "model/elements/element_text.h"

#include <vector>

namespace undo_cmds {

namespace {

/// The text adjust modes of texts before and after a rule. The mode is no part of the text record's stored values,
/// so it is kept here by itself.
class TextAdjustCommand : public ElementUndoCommand
{
public:
    TextAdjustCommand(const Page& page, const QList<Element*>& texts)
        : ElementUndoCommand(ElementCommandKind::Properties, page, texts)
        , m_before(modes())
    {}

    void takeAfter() { m_after = modes(); }
    void undo() override { apply(m_before); }
    void redo() override { apply(m_after); }

private:
    std::vector<ztc::TextAdjust> modes() const
    {
        std::vector<ztc::TextAdjust> found;
        for (const Element* element : elements()) {
            const auto* text = dynamic_cast<const ztc::ElementText*>(element->model());
            found.push_back(text ? text->GetTextAdjust() : ztc::TextAdjust::Height);
        }
        return found;
    }
    void apply(const std::vector<ztc::TextAdjust>& modes)
    {
        for (const auto& [index, element] : indexedElements()) {
            auto* text = dynamic_cast<ztc::ElementText*>(element->model());
            if (!text || index >= static_cast<int>(modes.size()) || text->GetTextAdjust() == modes[index])
                continue;
            text->SetTextAdjust(modes[index]);
            element->notifyChanged(element_change::TextAdjust, ztc::PropertyType::Text, nullptr);
        }
    }

    std::vector<ztc::TextAdjust> m_before;
    std::vector<ztc::TextAdjust> m_after;
};

} // namespace

std::unique_ptr<QUndoCommand> keepResizedWidth(const Page& page, const QList<Element*>& elements, void* sender)
{
    const QList<Element*> texts = element_util::textsFollowingInBothWays(elements);
    if (texts.isEmpty())
        return nullptr;
    auto command = std::make_unique<TextAdjustCommand>(page, texts);
    element_util::keepResizedWidth(texts, sender);
    command->takeAfter();
    return command;
}

} // namespace undo_cmds
