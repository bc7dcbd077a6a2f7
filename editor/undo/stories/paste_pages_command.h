#pragma once

#include "editor/undo/clipboard/page_mime_data.h"
#include "editor/undo/kept_resources.h"
#include "editor/undo/pasted_panel_pages.h"
#include "editor/undo/stories/story_undo_command.h"

#include <QHash>
#include <QVector>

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
    /// Pastes the record's page at `item` into the story at `index`.
    Page* paste(Story& story, int item, int index);

    Id m_previousPageId;
    PageMimeData m_record;
    KeptResources m_resources; ///< The pasted resources' records: this courseware's when made, then the last undo's.
    PagePasteOption m_option;
    bool m_firstRedo = true;
    PastedPanelPages m_relatedPages;
    QVector<Id> m_pageIds; ///< The id of each pasted page's copy, by its place in the record; 0 for none.
};

} // namespace undo_cmds
