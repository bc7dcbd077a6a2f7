#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/story_selection_model.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

struct AStorySelection : testing::Test
{
    AStorySelection()
    {
        story = courseware.newStory(0);
        for (int k = 0; k < 10; ++k)
            pages.append(story->newPage(k));
        selection = story->selectionModel();
    }

    QList<int> selectedIndexes() const
    {
        QList<int> indexes;
        for (const Page* page : selection->selectedPages())
            indexes.append(story->pageIndexOf(page));
        return indexes;
    }

    Courseware courseware;
    Story* story = nullptr;
    QList<SharedPage> pages;
    StorySelectionModel* selection = nullptr;
};

} // namespace

TEST_F(AStorySelection, ShiftSelectsFromTheEarliestSelectedPage)
{
    selection->selectPage(pages[2].Get(), true);
    selection->selectPage(pages[5].Get(), false);
    selection->shiftSelectPage(pages[7].Get());
    EXPECT_EQ(selectedIndexes(), (QList<int>{2, 3, 4, 5, 6, 7}));
    selection->shiftSelectPage(pages[0].Get());
    EXPECT_EQ(selectedIndexes(), (QList<int>{0, 1, 2}));
    EXPECT_EQ(selection->previous(pages[2].Get()), nullptr);
}

TEST_F(AStorySelection, MakesOnePageCurrent)
{
    QSignalSpy changed(selection, &StorySelectionModel::currentPageChanged);
    selection->selectPages({pages[1].Get(), pages[3].Get()}, true);
    selection->setCurrentPage(pages[4].Get(), true);
    EXPECT_EQ(selectedIndexes(), (QList<int>{4}));
    selection->setCurrentPage(pages[4].Get(), true);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(selection->currentIndex(), 4);

    CoursewareSelectionModel* stories = courseware.selectionModel();
    QSignalSpy storyChanged(stories, &CoursewareSelectionModel::currentStoryChanged);
    stories->setCurrentIndex(0);
    stories->setCurrentStory(story);
    EXPECT_EQ(storyChanged.count(), 1);
    EXPECT_EQ(stories->currentPage(), pages[4].Get());
    EXPECT_EQ(stories->currentPageId(), pages[4]->id());
    stories->setCurrentIndex(5);
    EXPECT_FALSE(stories->currentStory());
    EXPECT_FALSE(stories->currentPage());
}

TEST_F(AStorySelection, ForgetsAPageThatLeftTheStoryWhileAnotherStorySelectsIt)
{
    Story* other = courseware.newStory(0);
    other->insertPage(0, story->pageAt(3));
    story->removePageAt(3);
    pages[3]->setSelected(true);
    EXPECT_EQ(selection->next(nullptr), nullptr);
    EXPECT_EQ(other->selectionModel()->next(nullptr), pages[3].Get());
    selection->selectPage(pages[5].Get(), false);
    selection->shiftSelectPage(pages[7].Get());
    EXPECT_EQ(selectedIndexes(), (QList<int>{4, 5, 6}));
}
