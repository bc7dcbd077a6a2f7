#pragma once

#include "editor/undo/elements/element_undo_command.h"

#include <string>

namespace undo_cmds {

/// What the widget service answered for a web widget: its key, or that its page reported ready. The answer counts as
/// an edit of the document, so it is a step of its own; it marks nothing modified, as the answer changes nothing that
/// the author chose.
class WidgetServiceCommand : public ElementUndoCommand
{
public:
    /// The key of the service, for a widget that has none.
    static WidgetServiceCommand* key(Element& widget, const std::string& key);
    /// The widget's page reported that it is ready.
    static WidgetServiceCommand* ready(Element& widget);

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
