/*
 * Checks how pages, stories, elements and effects are selected, and which signals that sends.
 * Shift selection is tested on a story's pages by index and on a layer's elements by z value, so
 * the expected ranges read as lists of numbers. The selection models are taken from the
 * courseware, story, layer and page they belong to, and the tests drive them directly or through
 * the selected object itself.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/effects/effect_util.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/services/settings/courseware_folders.h"
#include "model/effects/effect.h"

#include <QSignalSpy>

#include <algorithm>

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

    // Keeps the order in which the model returns the pages, so the expected lists check that order
    // too.
    QList<int> selectedIndexes() const
    {
        QList<int> indexes;
        for (const Page* page : selection->selectedPages())
            indexes.append(story->pageIndexOf(page));
        return indexes;
    }

    Courseware courseware;
    Story* story = nullptr;
    // Shared handles let a test reach a page by its first index even after the story has dropped
    // it.
    QList<SharedPage> pages;
    StorySelectionModel* selection = nullptr;
};

} // namespace

TEST_F(AStorySelection, ShiftSelectsFromTheEarliestSelectedPage)
{
    // True replaces the selection and false adds to it, so pages 2 and 5 are selected and 2, the
    // earliest, is the fixed end of the range. Shift-selecting 7 gives 2 to 7; shift-selecting 0
    // then turns the range round to 0 to 2 and drops 3 to 7.
    selection->selectPage(pages[2].Get(), true);
    selection->selectPage(pages[5].Get(), false);
    selection->shiftSelectPage(pages[7].Get());
    EXPECT_EQ(selectedIndexes(), (QList<int>{2, 3, 4, 5, 6, 7}));
    selection->shiftSelectPage(pages[0].Get());
    EXPECT_EQ(selectedIndexes(), (QList<int>{0, 1, 2}));
    // Null although pages 0 and 1 precede page 2 in the story: both are selected too.
    EXPECT_EQ(selection->previous(pages[2].Get()), nullptr);
}

TEST_F(AStorySelection, MakesOnePageCurrent)
{
    // The spy hears the selecting of pages 1 and 3 as well as both calls for page 4, and still
    // counts one emission.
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
    // Names the story that index 0 already made current, so it must not signal again.
    stories->setCurrentStory(story);
    EXPECT_EQ(storyChanged.count(), 1);
    EXPECT_EQ(stories->currentPage(), pages[4].Get());
    EXPECT_EQ(stories->currentPageId(), pages[4]->id());
    // An index past the last story leaves no story current, and with it no page.
    stories->setCurrentIndex(5);
    EXPECT_FALSE(stories->currentStory());
    EXPECT_FALSE(stories->currentPage());
}

TEST_F(AStorySelection, ForgetsAPageThatLeftTheStoryWhileAnotherStorySelectsIt)
{
    Story* other = courseware.newStory(0);
    // Inserted into the other story before it is removed here, so the page belongs to a story
    // throughout.
    other->insertPage(0, story->pageAt(3));
    story->removePageAt(3);
    pages[3]->setSelected(true);
    EXPECT_EQ(selection->next(nullptr), nullptr);
    EXPECT_EQ(other->selectionModel()->next(nullptr), pages[3].Get());
    selection->selectPage(pages[5].Get(), false);
    selection->shiftSelectPage(pages[7].Get());
    // With page 3 gone the later pages moved down by one: pages[5] now has index 4 and pages[7]
    // index 6.
    EXPECT_EQ(selectedIndexes(), (QList<int>{4, 5, 6}));
}

namespace {

struct ALayerSelection : testing::Test
{
    ALayerSelection()
    {
        courseware.setResRootDir(courseware_folders::coursewareResDir());
        page = courseware.newStory(0)->newPage(0);
        manager = page->baseLayer()->elementManager();
        selection = page->baseLayer()->selectionModel();
        // rects[k] gets the z value k + 1, so rects[4] is the topmost.
        for (int z = 1; z <= 5; ++z) {
            Element* element = manager->addElement("rect", 0, QPoint(0, 0));
            element->setZValue(z);
            rects.append(element);
        }
    }

    QList<int> selectedZValues() const
    {
        QList<int> values;
        for (const Element* element : selection->selectedElements())
            values.append(element->zValue());
        // Sorted, so the checks don't depend on the order of selection.
        std::sort(values.begin(), values.end());
        return values;
    }

    Courseware courseware;
    SharedPage page;
    ElementManager* manager = nullptr;
    LayerSelectionModel* selection = nullptr;
    QList<Element*> rects;
};

} // namespace

TEST_F(ALayerSelection, ShiftSelectsTheSiblingsBetweenTheTopAndTheElement)
{
    int changes = 0;
    QObject::connect(selection, &LayerSelectionModel::selectionChanged, [&] { ++changes; });
    selection->selectElement(rects[4], true);
    selection->shiftSelectElement(rects[1]);
    EXPECT_EQ(selectedZValues(), (QList<int>{2, 3, 4, 5}));

    // An element between the top and the bottom of the selection becomes its new bottom.
    selection->selectElements({rects[4], rects[0]}, true);
    // Counts from here, to leave out the signals of the selections that set the scene.
    changes = 0;
    selection->shiftSelectElement(rects[2]);
    EXPECT_EQ(selectedZValues(), (QList<int>{3, 4, 5}));
    EXPECT_EQ(changes, 1);
    // A model left blocked would silence later selection changes.
    EXPECT_FALSE(selection->signalsBlocked());
}

TEST_F(ALayerSelection, SelectsASummaryControlWhole)
{
    Element* summary = manager->addElement("summaryControl", 0);
    ASSERT_TRUE(summary && summary->childCount() > 0);
    // Selecting a child must yield its summary control instead of the child.
    selection->selectElement(summary->childAt(0), true);
    EXPECT_EQ(selection->selectedElements(), QList<const Element*>{summary});
}

TEST_F(ALayerSelection, ClearingHighlightsNothingThenUnselectsElementsThenEffects)
{
    PageSelectionModel* pageSelection = page->selectionModel();
    QStringList heard;
    // An empty list would be logged as -1, so "highlighted 0" proves that the signal carries the
    // id 0.
    QObject::connect(pageSelection, &PageSelectionModel::elementsHighlighted,
                     [&](const QList<Id>& ids) { heard << QStringLiteral("highlighted %1").arg(ids.value(0, -1)); });
    QObject::connect(selection, &LayerSelectionModel::selectionChanged, [&] { heard << "elements"; });
    QObject::connect(pageSelection, &PageSelectionModel::effectsChanged, [&] { heard << "effects"; });

    // With nothing selected, the highlight signal is still sent but neither selection reports a
    // change.
    pageSelection->clearSelection();
    EXPECT_EQ(heard, QStringList{"highlighted 0"});

    selection->selectElement(rects[0], true);
    ztc::Effect* model = effect_util::newEffect(rects[0], ztc::EffectActionType::FadeIn);
    pageSelection->selectEffect(page->effectManager()->addNewEffect(rects[0], model), true);
    // Selecting the element and the effect was logged as well; the order expected below is that of
    // clearing alone.
    heard.clear();
    pageSelection->clearSelection();
    EXPECT_EQ(heard, (QStringList{"highlighted 0", "elements", "effects"}));
    EXPECT_TRUE(selection->selectedElements().isEmpty());
    EXPECT_TRUE(pageSelection->selectedEffects().isEmpty());
}
