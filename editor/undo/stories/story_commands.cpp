/*
 * Implements the edits of a story's title and of its sequence of pages: renaming, adding and
 * moving. Each step finds the story again by id and does nothing when it is gone. The summary and
 * exercise variants only hand addPage() a function that fills the new page, and share the undo of
 * AddPageCommand. Moving works through the numbers in the page models: both directions write
 * numbers and then have the story sort its pages by them.
 */
#include "editor/undo/stories/story_commands.h"

#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/undo/step_names.h"
#include "model/layer.h"
#include "model/page.h"

#include <algorithm>

namespace undo_cmds {

namespace {

// Makes the numbers run from 0 without gaps in the present order, which the shifting in
// MovePagesCommand::redo() takes as its starting point.
void numberByIndex(Story& story)
{
    for (int i = 0; i < story.pageCount(); ++i) {
        if (Page* page = story.findPageAt(i))
            page->model()->SetNumber(i);
    }
}

} // namespace

// Renaming

RenameStoryCommand::RenameStoryCommand(Story& story, const QString& title, QUndoCommand* parent)
    : StoryUndoCommand(story, parent)
    , m_oldTitle(story.title())
    , m_newTitle(title)
{
    setText(stepName("Rename Story"));
}

void RenameStoryCommand::redo()
{
    Story* target = story();
    if (!target)
        return;
    target->setTitle(m_newTitle);
    target->setModified(true);
}

void RenameStoryCommand::undo()
{
    Story* target = story();
    if (!target)
        return;
    target->setTitle(m_oldTitle);
    restoreStoryModified(*target);
}

// Adding pages

AddPageCommand::AddPageCommand(Story& story, QUndoCommand* parent)
    : StoryUndoCommand(story, parent)
    , m_previousPageId(story.selectionModel()->currentPageId())
{
    setText(stepName("New Page"));
}

void AddPageCommand::redo()
{
    addPage({});
}

void AddPageCommand::addPage(const std::function<void(Page&)>& fill)
{
    Story* target = story();
    if (!target)
        return;
    int index = target->pageIndexById(m_previousPageId);
    // Insertion is at index + 1, so the last index stands for the end: 5 pages give 4 and
    // insertion at 5, and an empty story gives -1 and insertion at 0.
    if (index < 0)
        index = target->pageCount() - 1;
    const SharedPage page = target->insertPage(index + 1, QString(), m_pageIds.page, true);
    if (!page)
        return;
    if (Layer* first = m_pageIds.keep(*page))
        page->selectionModel()->setCurrentLayer(first);
    if (fill)
        fill(*page);
    target->selectionModel()->unselectAllPages();
    target->selectionModel()->setCurrentPage(page.Get(), true);
    target->setModified(true);
}

void AddPageCommand::undo()
{
    Story* target = story();
    if (!target)
        return;
    target->selectionModel()->unselectAllPages();
    target->selectionModel()->setCurrentPageId(m_previousPageId, true);
    const int index = target->pageIndexById(m_pageIds.page);
    if (index >= 0)
        target->removePageAt(index);
    restoreStoryModified(*target);
    restorePrimaryMediaModified(*target);
}

void AddPageCommand::addElement(Page& page, const QString& type)
{
    Layer* first = page.baseLayer();
    if (!first)
        return;
    // The id is 0 on the first redo and is then replaced by the one the element got. Later redos
    // pass that id in, so that commands which name the element by id can find it again.
    if (const Element* added = first->elementManager()->addElement(type, m_elementId))
        m_elementId = added->id();
}

void AddSummaryPageCommand::redo()
{
    addPage([this](Page& page) { addElement(page, QStringLiteral("summaryControl")); });
}

void AddExercisePageCommand::redo()
{
    addPage([this](Page& page) {
        // Set in the fill function, and so on each redo, because undo removes the page along with
        // its settings.
        page.setProhibitSkipPage(true);
        addElement(page, QStringLiteral("widget"));
    });
}

// Moving pages

MovePagesCommand::MovePagesCommand(Story& story, const QList<Page*>& pages, int targetIndex, QUndoCommand* parent)
    : StoryUndoCommand(story, parent)
    , m_targetIndex(targetIndex)
{
    setText(stepName("Move Pages"));
    numberByIndex(story);
    for (int i = 0; i < story.pageCount(); ++i) {
        if (const Page* page = story.findPageAt(i))
            m_allPages.append({page->id(), i});
    }
    QList<QPair<int, Id>> moved;
    for (const Page* page : pages) {
        const int index = story.pageIndexOf(page);
        if (index >= 0)
            moved.append({index, page->id()});
    }
    // Pairs compare by index first, so the moved pages keep their story order whatever order the
    // caller gave.
    std::sort(moved.begin(), moved.end());
    for (const auto& [index, id] : qAsConst(moved))
        m_movedPages.append(id);
}

void MovePagesCommand::redo()
{
    Story* target = story();
    if (!target)
        return;
    numberByIndex(*target);
    const int count = m_movedPages.size();
    // Opens a gap of count numbers at the target. With pages A to E, moving D and E to index 1
    // turns B, C, D, E into 4, 5, 6, 7; D and E then get 1 and 2, and sorting gives A, D, E, B, C.
    // A target equal to the page count shifts nothing, and the moved pages go to the end.
    for (int k = m_targetIndex; k >= 0 && k < target->pageCount(); ++k)
        target->findPageAt(k)->model()->SetNumber(k + 1 + count);
    int number = m_targetIndex;
    for (const Id id : qAsConst(m_movedPages)) {
        // The number rises only for pages that are found, so one that is gone takes no place.
        if (Page* page = target->findPage(id))
            page->model()->SetNumber(number++);
    }
    target->sortPagesByNumber();
    target->setModified(true);
}

void MovePagesCommand::undo()
{
    Story* target = story();
    if (!target)
        return;
    // Writes back the whole recorded order instead of reversing the shifts, so it doesn't depend
    // on the numbers that redo left.
    for (const auto& [id, index] : qAsConst(m_allPages)) {
        if (Page* page = target->findPage(id))
            page->model()->SetNumber(index);
    }
    target->sortPagesByNumber();
    restoreStoryModified(*target);
}

} // namespace undo_cmds
