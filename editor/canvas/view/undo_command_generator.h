#pragma once

#include "editor/canvas/view/page_graphics_view.h"
#include "model/property.h"

#include <QList>

#include <memory>
#include <vector>

class QUndoCommand;

/// Builds the one undo command of a nudge or a transform of the selection: begin() records the elements' properties
/// before the change, end() takes them after it, from exactly the elements recorded, and yields the command through
/// the view. At most one command is pending.
class PageGraphicsView::UndoCommandGenerator
{
public:
    explicit UndoCommandGenerator(PageGraphicsView& view);
    ~UndoCommandGenerator();

    /// Records one property type of the elements, unless a command is pending.
    void begin(const QList<Element*>& elements, ztc::PropertyType type);
    /// Records what a transform of that kind changes: the points of a shape (45) or the layout of the selection
    /// (kinds 0 to 6). Rotations begin with the first step, through the other form.
    void begin(int kind);
    /// Adds a step that a rule already took on the way of the pending change, such as
    /// undo_cmds::keepResizedWidth(); it becomes part of the command. Null does nothing.
    void addRule(std::unique_ptr<QUndoCommand> rule);
    /// Takes the new values and yields the command.
    void end(int kind);
    /// The same, handing the command to the caller instead; null when none was pending.
    std::unique_ptr<QUndoCommand> finish(int kind);
    bool isPending() const { return m_command != nullptr; }

private:
    std::unique_ptr<QUndoCommand> finishChange(int kind);

    PageGraphicsView& m_view;
    std::unique_ptr<QUndoCommand> m_command;
    std::vector<std::unique_ptr<QUndoCommand>> m_rules;
};
