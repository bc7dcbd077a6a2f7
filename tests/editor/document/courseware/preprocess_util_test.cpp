/*
 * Checks the pass that turns an edited courseware into what a player can use: relative page
 * targets, timers, composite effects, exercises and knowledge points are rewritten in place. The
 * fixture supplies one story with two pages, and each test adds what it needs, runs one
 * preprocessing function, and reads the results through references and pointers that it took
 * before the run. Most tests run the whole courseware, while some call a single step directly.
 * Several repeat a rule on panel pages, states or nested groups, which the pass has to reach as
 * well.
 */
#include "editor/document/courseware/preprocess_util.h"
#include "model/effects/composite_effect.h"
#include "model/effects/effect_node.h"
#include "model/layer.h"
#include "model/state.h"
#include "model/story.h"
#include "model/triggers/trigger_action.h"
#include "tests/model/document_builder.h"

#include <gtest/gtest.h>

using namespace builder;

namespace {

// Page ids that name a place relative to the page an action belongs to. The ids given to pages in
// these tests stay clear of them.
constexpr int kCurrentPageId = 8888;
constexpr int kNextPageId = 9999;
constexpr int kPreviousPageId = -9999;

// Gives the triggers a new trigger with one page jump. The returned action stays in the model, so
// a test can read its page id again after preprocessing has rewritten it.
ztc::GotoAction& addGoto(ztc::TriggerList& triggers, int pageId)
{
    auto& action = AddAction<ztc::GotoAction>(AddTrigger(triggers), ztc::ActionType::GotoPage);
    action.pageId = pageId;
    return action;
}

struct Preprocessing : testing::Test
{
    Preprocessing()
    {
        story = courseware.AddStory(7);
        first = &AddPage(*story, 1);
        second = &AddPage(*story, 2);
    }

    ztc::Courseware courseware{&Factories()};
    ztc::Story* story = nullptr;
    ztc::Page* first = nullptr;
    ztc::Page* second = nullptr;
};

} // namespace

TEST_F(Preprocessing, RelativePagesBecomeRealOnesAlsoOnPanelPages)
{
    auto& toSecond = addGoto(Add<ztc::ElementRect>(*first).GetTriggers(), kNextPageId);
    // The second page is the last of the story, so there is no next page and the target becomes 0.
    auto& pastLast = addGoto(second->GetTriggers(), kNextPageId);
    auto& back = addGoto(second->GetTriggers(), kPreviousPageId);
    ztc::Page& panel = AddPanelPage(courseware, Add<ztc::ElementGroup>(*second));
    auto& fromPanel = addGoto(Add<ztc::ElementRect>(panel).GetTriggers(), kCurrentPageId);
    auto& panelBack = addGoto(panel.GetTriggers(), kPreviousPageId);

    preprocess_util::preprocessCourseware(courseware, false);

    EXPECT_EQ(toSecond.pageId, 2);
    // Resolving a relative page also fills in the story, here the fixture's 7.
    EXPECT_EQ(toSecond.storyId, 7);
    EXPECT_EQ(pastLast.pageId, 0);
    EXPECT_EQ(back.pageId, 1);
    // A panel's page has no neighbours of its own: it counts from the story page that shows it.
    EXPECT_EQ(fromPanel.pageId, 2);
    EXPECT_EQ(panelBack.pageId, 1);
}

TEST_F(Preprocessing, EditingMarksThePageItselfAsCurrent)
{
    auto& self = addGoto(first->GetTriggers(), 1);
    auto& other = addGoto(first->GetTriggers(), 2);
    auto& next = addGoto(first->GetTriggers(), kNextPageId);

    // With true, the mapping runs the other way: the page's own id, 1, becomes the relative
    // "current" id, while ids of other pages and ids that are already relative stay as they are.
    preprocess_util::preprocessTriggerActions(*story, true);

    EXPECT_EQ(self.pageId, kCurrentPageId);
    EXPECT_EQ(other.pageId, 2);
    EXPECT_EQ(next.pageId, kNextPageId);
}

TEST_F(Preprocessing, TimersBecomeAbsoluteOncePerPage)
{
    // The second page is also in another story, and the first shows a panel page with its own slices.
    courseware.AddStory(8)->Insert(-1, story->GetPageAt(1).page);
    ztc::Page& panel = AddPanelPage(courseware, *first);
    for (ztc::Page* page : {second, &panel}) {
        page->GetMediaResources().Add(Slice("a", 0, 1000));
        page->GetMediaResources().Add(Slice("b", 0, 2000));
        // A timer counts from the start of a slice: slice 1 begins after the 1000 of slice "a", so
        // 1000 + 500 = 1500. Converting a page again for its second story would shift the start
        // once more.
        page->GetTimers().Add(ztc::Timer{1, 500});
    }

    preprocess_util::preprocessCourseware(courseware, false);

    EXPECT_EQ(second->GetTimers().GetAt(0)->start, 1500);
    EXPECT_EQ(panel.GetTimers().GetAt(0)->start, 1500);
}

TEST_F(Preprocessing, CompositeEffectsBecomeTheirPartsAllStartingAfterTheLongest)
{
    ztc::Page& panel = AddPanelPage(courseware, *first);
    auto& rect = Add<ztc::ElementRect>(panel);
    auto composite = std::make_unique<ztc::CompositeEffect>();
    // Both parts must start at 2000 + 800 = 2800, when the longest part has ended, so the part of
    // 500 does not start at 2500.
    composite->startTime = 2000;
    for (const int duration : {500, 800}) {
        auto part = std::make_unique<ztc::Effect>();
        part->duration = duration;
        part->purpose = ztc::EffectPurpose::Trigger;
        composite->GetRoot().AddChild(std::make_unique<ztc::EffectNode>(std::move(part)));
    }
    rect.GetEffects().Add(std::move(composite));

    preprocess_util::preprocessCourseware(courseware, false);

    ASSERT_EQ(rect.GetEffects().GetCount(), 2);
    for (const ztc::Effect* effect : rect.GetEffects()) {
        EXPECT_NE(effect->GetClassId(), ztc::CompositeEffect::kClassId);
        EXPECT_EQ(effect->startTime, 2800);
    }
}

TEST_F(Preprocessing, MembersOfStatesAndInnerGroupsAreMadeReadyToo)
{
    // The player makes elements of these as well, with their own effects and triggers.
    auto& button = Add<ztc::ElementRect>(*first);
    ztc::State& pressed = *button.GetStates().AddByName("pressed");
    auto& member = Add<ztc::ElementRect>(pressed.GetElements());
    auto& fromState = addGoto(member.GetTriggers(), kNextPageId);
    auto composite = std::make_unique<ztc::CompositeEffect>();
    composite->startTime = 1000;
    auto part = std::make_unique<ztc::Effect>();
    part->duration = 500;
    part->purpose = ztc::EffectPurpose::Trigger;
    composite->GetRoot().AddChild(std::make_unique<ztc::EffectNode>(std::move(part)));
    member.GetEffects().Add(std::move(composite));
    // The rectangle sits two groups deep, so looking only at the direct members of a group would
    // miss its trigger.
    auto& inner = Add<ztc::ElementRect>(Add<ztc::ElementGroup>(Add<ztc::ElementGroup>(*second)));
    auto& fromInner = addGoto(inner.GetTriggers(), kPreviousPageId);

    preprocess_util::preprocessCourseware(courseware, false);

    EXPECT_EQ(fromState.pageId, 2);
    EXPECT_EQ(fromInner.pageId, 1);
    ASSERT_EQ(member.GetEffects().GetCount(), 1);
    EXPECT_NE(member.GetEffects().GetAt(0)->GetClassId(), ztc::CompositeEffect::kClassId);
}

TEST_F(Preprocessing, ExercisesKeepWhatGroupsHoldAndLoseWhatIsGone)
{
    auto& group = Add<ztc::ElementGroup>(*first, 10);
    auto& target = Add<ztc::ElementRect>(group, 11);
    auto& input = Add<ztc::ElementRect>(*first, 12);
    ztc::DragDropExercise& exercise = first->GetLayerAt(0)->GetExercise();
    // No element has the ids 99, 98 and 97. Each stands in another role: the submit button is
    // reset to 0, the input is taken out of its answer, and the question without a target is
    // dropped.
    exercise.submitButton = 99;
    ztc::DragDropExercise::Question kept;
    // Its target, 11, lies inside group 10 and must still be found, so this question survives with
    // {12} as its only answer.
    kept.inputTarget = 11;
    kept.correctInputs = {{12, 98}};
    ztc::DragDropExercise::Question lost;
    lost.inputTarget = 97;
    exercise.questions = {kept, lost};

    preprocess_util::preprocessExercise(*first->GetLayerAt(0));

    EXPECT_EQ(exercise.submitButton, 0);
    ASSERT_EQ(exercise.questions.size(), 1u);
    EXPECT_EQ(exercise.questions[0].correctInputs, (std::vector<std::vector<int>>{{12}}));
    EXPECT_EQ(exercise.questions[0].inputAlignment, ztc::InputAlignment::None);
    // The surviving question also prepares its elements: the target accepts drops, and the input
    // becomes a candidate that can be dragged.
    EXPECT_TRUE(target.IsAcceptDrops());
    EXPECT_EQ(exercise.candidateInputs, std::vector<int>{12});
    EXPECT_TRUE(input.IsDragEnabled());
}

TEST_F(Preprocessing, AnExerciseLeftWithNoTargetLiftsTheSkipProhibitionThatItsSubmissionWouldHave)
{
    // An untouched question names no target and is dropped by preprocessing; a played one has a
    // target and an input on its page and is kept.
    enum Kept { Untouched, Played };
    // The prohibition goes only when there were questions, none is left, and submitting would have
    // lifted it. The other rows break one condition each: a question remains, submission unlocks
    // nothing, or there never was a question.
    const struct
    {
        std::vector<Kept> questions;
        bool unlocksOnSubmission;
        bool prohibited;
    } cases[] = {
        {{Untouched, Untouched, Untouched, Untouched}, true, false},
        {{Untouched, Played}, true, true},
        {{Untouched}, false, true},
        {{}, true, true},
    };
    std::vector<ztc::Page*> pages;
    for (const auto& c : cases) {
        // The position of the case gives page ids 10, 20, 30 and 40, which leaves room for the
        // element ids id + 1 and id + 2 without overlap.
        const int id = 10 * static_cast<int>(&c - cases + 1);
        ztc::Page& page = AddPage(*story, id);
        page.SetProhibitSkipPage(true);
        Add<ztc::ElementRect>(page, id + 1);
        Add<ztc::ElementRect>(page, id + 2);
        ztc::DragDropExercise& exercise = page.GetLayerAt(0)->GetExercise();
        exercise.skipPageAllowed = c.unlocksOnSubmission;
        for (const Kept kept : c.questions) {
            ztc::DragDropExercise::Question question;
            if (kept == Played) {
                question.inputTarget = id + 1;
                question.correctInputs = {{id + 2}};
            }
            exercise.AddQuestion(question);
        }
        pages.push_back(&page);
    }

    preprocess_util::preprocessCourseware(courseware, false);

    for (const auto& c : cases)
        EXPECT_EQ(pages[&c - cases]->IsProhibitSkipPage(), c.prohibited) << &c - cases;
}

TEST_F(Preprocessing, KnowledgePointsCountFromTheStoryAndOutsideOnesGo)
{
    first->GetMediaResources().Add(Slice("a", 0, 10000));
    second->GetMediaResources().Add(Slice("b", 0, 4000));
    // A point's time becomes the start of its page plus its time within it: 10000 + 1000 = 11000.
    // The page lasts 4000, so the point at 5000 lies beyond it and goes, as does the one on page
    // 404, which does not exist.
    second->SetStartTime(10000);
    ztc::KnowledgePointList& points = courseware.GetKnowledgePoints();
    points.Insert(0, 2, "inside", 1000);
    points.Insert(1, 2, "beyond", 5000);
    points.Insert(2, 404, "nowhere", 0);

    preprocess_util::preprocessKnowledgePoints(courseware);

    ASSERT_EQ(points.GetCount(), 1);
    EXPECT_EQ(points.GetAt(0)->name, "inside");
    EXPECT_EQ(points.GetAt(0)->time, 11000);
}
