#pragma once

#include "editor/undo/clipboard/page_mime_data.h"
#include "editor/undo/pasted_panel_pages.h"
#include "editor/undo/stories/story_undo_command.h"

#include <QHash>

namespace undo_cmds {

enum class PagePasteOption {
    Whole = 0,
    WithoutPrimaryMedia = 1,
};

/// Pastes the pages of a record after the current page (at the end when there is none), with their resources,
/// variables and the pages of their dynamic panels, and makes the last one current. Every pasted page gets a new
/// id; later redos paste under the ids of the first. Undo leaves the resources and the panel pages.
class PastePagesCommand : public StoryUndoCommand
{
public:
    PastePagesCommand(Story& story, const PageMimeData& record, ResolveConflictMethod method, PagePasteOption option,
                      QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;

private:
    Page* paste(Story& story, const PageMimeItem& item, int index);

    Id m_previousPageId;
    PageMimeData m_record;
    PagePasteOption m_option;
    bool m_firstRedo = true;
    PastedPanelPages m_relatedPages;
    QHash<int, int> m_pageIds; ///< A pasted page's id in the record to the id of its copy.
};

} // namespace undo_cmds
