/*
 * Deletes pages from a story and rebuilds them on undo from records taken at construction, while
 * the pages still exist. redo() removes from the highest index down and undo() inserts from the
 * lowest up, so the stored indexes hold in both directions. The current page is changed before the
 * removals, and goes back to its old index once all pages are in again.
 */
#include "editor/undo/stories/remove_pages_command.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/undo/content_dependencies.h"
#include "editor/undo/step_names.h"

#include <algorithm>

namespace undo_cmds {

RemovePagesCommand::RemovePagesCommand(Story& story, const QList<Page*>& pages, QUndoCommand* parent)
    : StoryUndoCommand(story, parent)
    , m_previousIndex(story.selectionModel()->currentIndex())
{
    setText(stepName("Delete Pages"));
    for (Page* page : pages) {
        const int index = story.pageIndexOf(page);
        // A page that is not in this story is left out of the step.
        if (index < 0)
            continue;
        m_removed.append({index, page->id(), PageMimeData({page})});
        if (const Courseware* document = story.courseware())
            m_resources.keep(*document, m_removed.last().record.relatedResources);
        m_depths.record(*page->model());
        for (const Page* panelPage : page->relatedPages())
            m_depths.record(*panelPage->model());
    }
    // The caller may pass the pages in any order, but both redo() and undo() rely on rising
    // indexes.
    std::sort(m_removed.begin(), m_removed.end(),
              [](const RemovedPage& a, const RemovedPage& b) { return a.index < b.index; });
}

void RemovePagesCommand::redo()
{
    Story* target = story();
    if (!target || m_removed.isEmpty())
        return;
    m_resources.refresh(*courseware());
    const int first = m_removed.first().index;
    // Uses the indexes from before the removal, so it must come first. Removing 2 and 4 makes page
    // 1 current; removing 0 and 1 makes page 2 current, which then moves to index 0.
    target->selectionModel()->setCurrentIndex(first >= 1 ? first - 1 : m_removed.last().index + 1, true);
    // Taking out 4 before 2 leaves 2 where it was recorded; the other way round, page 4 would
    // already have moved to 3.
    for (int i = m_removed.size() - 1; i >= 0; --i)
        target->removePageAt(m_removed.at(i).index);
    target->setModified(true);
}

void RemovePagesCommand::undo()
{
    Story* target = story();
    if (!target)
        return;
    Courseware& document = *courseware();
    m_resources.restore(document);
    for (const RemovedPage& removed : qAsConst(m_removed)) {
        // The panel pages are made first and held by this list until the page whose panels show
        // them has been inserted.
        const QList<SharedPage> panelPages = ContentDependencies::makePanelPages(document, removed.record.relatedPages);
        for (const SharedPage& panelPage : panelPages)
            m_depths.restore(*panelPage->model());
        for (const PageMimeItem& item : removed.record.pages) {
            if (const SharedPage page = target->insertPage(removed.index, item.xml, removed.id, false))
                m_depths.restore(*page->model());
        }
    }
    // The old index counts all the pages, so it fits only after the loop has put them back.
    target->selectionModel()->setCurrentIndex(m_previousIndex, true);
    restoreStoryModified(*target);
}

} // namespace undo_cmds
