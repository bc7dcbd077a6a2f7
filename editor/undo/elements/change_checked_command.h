#pragma once

#include "editor/undo/elements/element_undo_command.h"

#include <QList>

namespace undo_cmds {

/// A click on a check box or a radio button of the canvas, which sets what learners start with: the checked flag of
/// every check box and radio button of the clicked one's layer before the click and after it, so that the radio
/// buttons that the click unchecked in its group come back with it. The item has made the click when it hands the
/// command over, so the push does nothing; undo gives each box its flag back, and redo the flag after the click.
class ChangeCheckedCommand : public ElementUndoCommand
{
public:
    /// Records the flags as they stand, before the click on `element`.
    explicit ChangeCheckedCommand(Element& element, QUndoCommand* parent = nullptr);

    /// Records the flags after the click, and names the step after what it did to the clicked box.
    void takeClick();

    void undo() override;
    void redo() override;

private:
    /// The flags of the targets, at their positions; false for a target that is gone.
    QList<bool> flags() const;
    /// Gives the targets whose flags differ between the two lists the first one's.
    void apply(const QList<bool>& flags, const QList<bool>& others);

    QList<bool> m_before;
    QList<bool> m_after;
};

} // namespace undo_cmds
