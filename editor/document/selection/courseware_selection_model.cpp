/*
 * Holds a pointer to the one story that is current and answers page questions by handing them to
 * that story's selection model, so no page is stored here. The setters by id and by index look the
 * story up and end in the setter by pointer, which alone assigns the pointer and emits the signal.
 */
#include "editor/document/selection/courseware_selection_model.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/story_selection_model.h"

CoursewareSelectionModel::CoursewareSelectionModel(Courseware* courseware, QObject* parent)
    : QObject(parent)
    , m_courseware(courseware)
{}

const Story* CoursewareSelectionModel::currentStory() const
{
    return m_currentStory;
}

Story* CoursewareSelectionModel::currentStoryToEdit()
{
    return m_currentStory;
}

void CoursewareSelectionModel::setCurrentStory(Story* story)
{
    if (story == m_currentStory)
        return;
    // This has to come before the assignment: currentPageToEdit() goes through m_currentStory, so
    // afterwards it would find the new story's page and leave the old page's edit open.
    if (Page* page = currentPageToEdit()) {
        if (page->isEditState())
            page->endEditState();
    }
    m_currentStory = story;
    emit currentStoryChanged(story);
}

void CoursewareSelectionModel::setCurrentStory(Id storyId)
{
    setCurrentStory(m_courseware->storyById(storyId));
}

void CoursewareSelectionModel::setCurrentIndex(int index)
{
    setCurrentStory(m_courseware->storyAt(index));
}

int CoursewareSelectionModel::currentIndex() const
{
    return m_courseware->storyIndexOf(m_currentStory);
}

Id CoursewareSelectionModel::currentStoryId() const
{
    // 0 stands for no story, also after the current one was deleted: the QPointer then turns null
    // by itself, without a signal.
    return m_currentStory ? m_currentStory->id() : 0;
}

const Page* CoursewareSelectionModel::currentPage() const
{
    return m_currentStory ? m_currentStory->selectionModel()->currentPage() : nullptr;
}

Page* CoursewareSelectionModel::currentPageToEdit()
{
    return m_currentStory ? m_currentStory->selectionModel()->currentPageToEdit() : nullptr;
}

Id CoursewareSelectionModel::currentPageId() const
{
    const Page* page = currentPage();
    return page ? page->id() : 0;
}
