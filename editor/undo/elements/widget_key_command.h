#pragma once

#include "editor/undo/elements/element_undo_command.h"

#include <string>

namespace undo_cmds {

/// What the widget service answered for a web widget: its key, or that its page reported ready. The answer counts as
/// an edit of the document, so it is a step of its own; it marks nothing modified, as the answer changes nothing that
/// the author chose. A step that has just added the widget takes the answer in (`kId`), so that the widget and its
/// key come and go in one step.
class WidgetServiceCommand : public ElementUndoCommand
{
public:
    /// The id of the answers and of the steps that take them in.
    static constexpr int kId = 0x7769; // "wi"

    /// The key of the service, for a widget that has none.
    static WidgetServiceCommand* key(Element& widget, const std::string& key);
    /// The widget's page reported that it is ready.
    static WidgetServiceCommand* ready(Element& widget);

    /// The widget that the answer is for, or 0.
    Id widgetId() const { return elementIds().value(0); }
    const std::string& widgetKey() const { return m_key; }

    int id() const override { return kId; }
    void undo() override;
    void redo() override;

private:
    WidgetServiceCommand(Element& widget, std::string key, bool ready);

    std::string m_oldKey;
    std::string m_key;
    bool m_oldReady = false;
    bool m_ready = false;
};

} // namespace undo_cmds
