#pragma once

#include "editor/document/pages/page.h"
#include "editor/undo/pages/page_undo_command.h"

#include <QList>
#include <QPair>

namespace undo_cmds {

/// Switches the page's playback flags that a page property kind names (77 to 84): kind 78 hides the play controls
/// and turns seeking, playing and paging off, or the reverse; every other kind of the range sets its one flag.
/// Both directions announce the kind through Page::propertyChanged(), also a kind outside the range, which changes
/// nothing else.
class PageChangePropertiesCommand : public PageUndoCommand
{
public:
    PageChangePropertiesCommand(Page& page, bool value, int kind, QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;

    enum class Flag;

private:
    /// The flags that the kind changes, with the value that redo gives each.
    QList<QPair<Flag, bool>> changes() const;
    void announce(Page& page) const;

    int m_kind;
    bool m_value;
    QList<QPair<Flag, bool>> m_oldValues;
};

} // namespace undo_cmds
