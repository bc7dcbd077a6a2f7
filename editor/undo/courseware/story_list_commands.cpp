/*
 * Adds stories, removes stories and switches the current page, each as an undoable step. Stories
 * are remembered by id or as a model copy, not by pointer, because a later redo of an add makes a
 * new Story and undo of a removal inserts one from the copy. The add and remove commands set the
 * current story before they take stories out. Switching the page leaves the modified flag alone.
 */
#include "editor/undo/courseware/story_list_commands.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/undo/step_names.h"
#include "model/layer.h"
#include "model/page.h"
#include "model/story.h"

#include <algorithm>

namespace undo_cmds {

// Adding

AddStoryCommand::AddStoryCommand(Courseware& courseware, QUndoCommand* parent)
    : CoursewareUndoCommand(courseware, parent)
    , m_previousStoryId(courseware.selectionModel()->currentStoryId())
{
    setText(stepName("New Story"));
}

void AddStoryCommand::redo()
{
    Courseware* document = courseware();
    if (!document)
        return;
    // The id is 0 on the first run; later runs pass the id given then, so commands that hold the
    // story by id can still find it.
    Story* story = document->newStory(m_storyId);
    if (!story)
        return;
    m_storyId = story->id();
    if (const SharedPage page = story->newPage(m_pageIds.page)) {
        m_pageIds.keep(*page);
        story->selectionModel()->setCurrentPage(page.Get(), true);
    }
    document->selectionModel()->setCurrentStory(story);
    document->setModified(true);
}

void AddStoryCommand::undo()
{
    Courseware* document = courseware();
    if (!document)
        return;
    // Done while the new story still exists, so that it is no longer the current one when it is
    // removed.
    document->selectionModel()->setCurrentStory(m_previousStoryId);
    document->removeStoryAt(document->storyIndexById(m_storyId));
    restoreCoursewareModified(*document);
}

// Removing

RemoveStoryCommand::RemoveStoryCommand(Courseware& courseware, const QList<int>& indexes, QUndoCommand* parent)
    : CoursewareUndoCommand(courseware, parent)
    , m_previousStoryId(courseware.selectionModel()->currentStoryId())
{
    setText(stepName("Delete Story"));
    QList<int> sorted = indexes;
    // Highest first, so that removing one story leaves the indexes of those still to go valid: for
    // 1 and 3, taking out 3 does not move 1. std::unique drops only neighbouring duplicates, so it
    // needs the sorted order too.
    std::sort(sorted.begin(), sorted.end(), std::greater<int>());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    QList<const Page*> panelPages;
    std::set<std::string> resourceIds;
    for (const int index : qAsConst(sorted)) {
        const Story* story = courseware.storyAt(index);
        if (!story)
            continue;
        m_removed.push_back({index, story->id(), story->model()->Clone(courseware.model())});
        for (const Page* page : story->pages()) {
            panelPages += page->relatedPages();
            page->model()->GetResourceList(resourceIds);
        }
    }
    m_dependencies = ContentDependencies(courseware, panelPages, std::move(resourceIds));
}

RemoveStoryCommand::~RemoveStoryCommand() = default;

void RemoveStoryCommand::redo()
{
    Courseware* document = courseware();
    if (!document || m_removed.empty())
        return;
    m_dependencies.refreshResources(*document);
    const int lowest = m_removed.back().index;
    const int highest = m_removed.front().index;
    // The story just below the lowest removed one becomes current. When index 0 goes, it is the
    // one after the highest, or, if there is none, the first that stays. With four stories,
    // removing 1 and 3 picks 0, removing 0 and 1 picks 2, and removing 0 and 3 picks 1.
    int current = lowest - 1;
    if (lowest == 0) {
        if (highest + 1 < document->storyCount()) {
            current = highest + 1;
        } else {
            current = 0;
            const auto removed = [this](int index) {
                return std::any_of(m_removed.cbegin(), m_removed.cend(),
                                   [index](const RemovedStory& story) { return story.index == index; });
            };
            while (current < document->storyCount() && removed(current))
                ++current;
        }
    }
    // The index counts the list as it is before any removal, so this has to come ahead of the
    // loop.
    document->selectionModel()->setCurrentIndex(current);
    for (const RemovedStory& removed : m_removed)
        document->removeStoryAt(removed.index);
    document->setModified(true);
}

void RemoveStoryCommand::undo()
{
    Courseware* document = courseware();
    if (!document)
        return;
    // Held until the stories' panels show them again.
    const QList<SharedPage> panelPages = m_dependencies.restore(*document);
    // Lowest index first, the reverse of the removal: each recorded index counts the full list, so
    // the stories below it must be back before it fits. After removing 1 and 3, story 3 lands in
    // its old place only once 1 is in again.
    for (auto removed = m_removed.crbegin(); removed != m_removed.crend(); ++removed)
        document->insertStory(removed->index, *removed->copy);
    document->selectionModel()->setCurrentStory(m_previousStoryId);
    restoreCoursewareModified(*document);
}

// The current page

SetCurrentPageCommand::SetCurrentPageCommand(Courseware& courseware, Id storyId, Id pageId, QUndoCommand* parent)
    : UndoCommand(courseware, parent)
    , m_storyId(storyId)
    , m_pageId(pageId)
{
    setText(stepName("Go to Page"));
    // Without a current story both previous ids stay 0.
    if (const Story* current = courseware.selectionModel()->currentStory()) {
        m_previousStoryId = current->id();
        m_previousPageId = current->selectionModel()->currentPageId();
    }
}

SetCurrentPageCommand::SetCurrentPageCommand(Courseware& courseware, Id previousStoryId, Id previousPageId, Id storyId,
                                             Id pageId, QUndoCommand* parent)
    : UndoCommand(courseware, parent)
    , m_previousStoryId(previousStoryId)
    , m_previousPageId(previousPageId)
    , m_storyId(storyId)
    , m_pageId(pageId)
{
    setText(stepName("Go to Page"));
}

void SetCurrentPageCommand::redo()
{
    makeCurrent(m_storyId, m_pageId);
}

void SetCurrentPageCommand::undo()
{
    makeCurrent(m_previousStoryId, m_previousPageId);
}

void SetCurrentPageCommand::makeCurrent(Id storyId, Id pageId)
{
    Courseware* document = courseware();
    if (!document)
        return;
    Story* story = document->storyById(storyId);
    if (story)
        story->selectionModel()->setCurrentPageId(pageId, true);
    // This runs even when the id finds no story, and then passes null.
    document->selectionModel()->setCurrentStory(story);
}

} // namespace undo_cmds
