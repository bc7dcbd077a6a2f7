/*
 * Exercises pages and the manager that owns their ids: layers, timers, resource mapping, panel
 * pages, handles and copies. A page stays registered while something holds it, be it a handle, a
 * story or a panel state, so most manager tests drop holders one at a time and check which ids
 * still exist. Panel states can lead from page to page, and the later tests build loops and
 * doubling chains from them. Builder helpers create the pages, and the manager comes from a
 * courseware unless a test needs to destroy it.
 */
#include "model/panel_pages.h"
#include "tests/model/document_builder.h"

#include <gmock/gmock.h>

using namespace builder;
using namespace ztc;

TEST(Page, FirstLayerBecomesTheBaseAndIdsStayDistinct)
{
    // A position of -1 appends and an id of 0 asks for a generated one. The first layer becomes
    // the base with index 0 even though -1 was passed.
    Page page(1);
    const Layer* base = page.NewLayer(-1, 10);
    EXPECT_TRUE(base->IsBaseLayer() && base->IsVisible() && base->IsSelected() && !base->IsPenetrable());
    EXPECT_EQ(base->GetIndex(), 0);

    const Layer* appended = page.NewLayer(-1, 0);
    const Layer* front = page.NewLayer(0, 0);
    EXPECT_FALSE(appended->IsBaseLayer());
    // The index stored in a layer is not its place in the list: this one keeps the -1 it was
    // created with, while IndexOfLayer finds it at 2, behind the front layer and the base.
    EXPECT_EQ(appended->GetIndex(), -1);
    EXPECT_EQ(page.IndexOfLayer(front), 0);
    EXPECT_EQ(page.IndexOfLayer(appended), 2);

    // Id 10 belongs to the base, so the call gives null. Once that layer is removed the same id
    // can be used again.
    EXPECT_FALSE(page.NewLayer(0, 10));
    EXPECT_TRUE(page.RemoveLayer(base));
    EXPECT_TRUE(page.NewLayer(0, 10));
}

TEST(Page, TimersConvertBetweenSliceAndPageTime)
{
    Page page(1);
    page.GetMediaResources().Add(Slice("a", 500, 1500));
    page.GetMediaResources().Add(Slice("b", 0, 2000));
    // Both slices play for less than or as long as 2000, the first for 1500 - 500 = 1000. Offset
    // 200 in slice 1 is therefore page time 1000 + 200 = 1200, while offset 1001 in slice 0 lies
    // past its end and becomes -1.
    const Timer* inside = page.GetTimers().Add(Timer{1, 200});
    const Timer* outside = page.GetTimers().Add(Timer{0, 1001});

    page.AdjustTimerToAbsoluteTime();
    EXPECT_EQ(inside->start, 1200);
    EXPECT_EQ(outside->start, -1);

    // There is no slice 5. Turned back to slice time, 300 falls in the first slice, which covers 0
    // to 1000, so the timer ends with index 0 and the same start.
    const Timer* lost = page.GetTimers().Add(Timer{5, 300});
    page.AdjustTimerToRelativeTime();
    EXPECT_EQ(inside->start, 200);
    EXPECT_EQ(lost->mediaIndex, 0);
    EXPECT_EQ(lost->start, 300);
}

TEST(Page, MappingChangesPicturesButNotSounds)
{
    Page page(1);
    page.NewLayer(0, 0);
    page.SetBackgroundImage("old");
    page.SetSnapshot("old");
    auto& picture = Add<ElementPic>(page);
    picture.SetResId("old");
    AddSound(page.GetTriggers(), "old");

    // The old id is read from a field that the call itself rewrites, so the snapshot and the
    // picture must still be compared with "old" after the background has changed.
    page.MapNewResource(page.GetBackgroundImage(), "new");
    EXPECT_EQ(page.GetSnapshot(), "new");
    EXPECT_EQ(picture.GetResId(), "new");
    // The sound in the page's triggers still names "old", because mapping leaves sounds alone.
    EXPECT_TRUE(page.IsResourceUsed("old", false));
}

class PageManagerTest : public testing::Test
{
protected:
    Courseware courseware{&Factories()};
    // Bound to the courseware's own manager, so it must be declared after the courseware, as
    // members are initialized in the order of declaration.
    PageManager& pages = courseware.GetPageManager();
};

TEST_F(PageManagerTest, LastStoryReferenceTakesThePageAndItsPanelPagesAlong)
{
    Story& first = *courseware.AddStory(0);
    Story& second = *courseware.AddStory(0);
    Page& shared = AddPage(first, 1);
    second.Add(first.GetPageAt(0));
    // Page 3 hangs on page 2, which hangs on the shared page, and page 4 sits in a panel inside a
    // group. Removal has to follow nested panels and look into groups to reach them all.
    AddPanelPage(courseware, AddPanelPage(courseware, shared, 2), 3);
    AddPanelPage(courseware, Add<ElementGroup>(shared), 4);
    const Page& other = AddPage(first, 5);

    first.RemoveAt(0);
    // The second story still holds the shared page, so all five pages remain. Removing that story
    // drops the last reference, and pages 1 to 4 go together.
    EXPECT_EQ(pages.GetCount(), 5);
    courseware.RemoveStory(1);
    EXPECT_THAT(pages.GetPages(), testing::ElementsAre(&other));
    EXPECT_FALSE(pages.Exist(3));
}

TEST_F(PageManagerTest, HandlesOutliveClearAndTheManager)
{
    auto owner = std::make_unique<PageManager>(&Factories());
    const PagePtr cleared = owner->NewPage(1);
    owner->Clear();
    PagePtr successor = owner->NewPage(1);
    // Resets a temporary copy of the handle to the cleared page. That page and its successor both
    // have id 1, so letting go of the old one must not unregister the new one.
    PagePtr(cleared).Reset();
    EXPECT_EQ(owner->GetById(1), successor);

    owner.reset();
    const PagePtr copy = successor;
    successor.Reset();
    // The manager is gone by now, so a page must be able to change its id without one to report
    // to.
    copy->SetId(2);
    EXPECT_EQ(copy.GetRefCount(), 1);
    EXPECT_EQ(cleared->GetId(), 1);
}

TEST_F(PageManagerTest, ClearLetsGoOfPagesWhosePanelsLeadBackToThem)
{
    // A panel state that shows its own page, and a chain of three whose last page shows its first, beside a panel
    // that shows a page of the chain soundly. A page that leads back to itself would outlive every handle.
    const PagePtr own = NewPage(courseware, 1);
    // The state holds a reference to the page that contains it, so the count could not reach zero
    // by dropping handles alone.
    Add<ElementDynamicPanel>(*own).AddPanel("own", own);
    const std::vector<PagePtr> chain{NewPage(courseware, 2), NewPage(courseware, 3), NewPage(courseware, 4)};
    for (size_t i = 0; i < chain.size(); ++i)
        Add<ElementDynamicPanel>(*chain[i]).AddPanel("next", chain[(i + 1) % chain.size()]);
    const PagePtr sound = NewPage(courseware, 5);
    Add<ElementDynamicPanel>(*sound).AddPanel("chain", chain[1]);

    pages.Clear();
    EXPECT_EQ(own.GetRefCount(), 1);
    // Of the chain only the state that closed the cycle is cut, and the sound state stays.
    const auto stateCount = [](const Page& page) {
        int count = 0;
        ForEachPanel(page, [&count](const ElementDynamicPanel& panel) { count += panel.GetPanelCount(); });
        return count;
    };
    EXPECT_EQ(stateCount(*chain[0]) + stateCount(*chain[1]) + stateCount(*chain[2]), 2);
    // Our three handles, the two states left in the chain, and the sound one.
    EXPECT_EQ(chain[0].GetRefCount() + chain[1].GetRefCount() + chain[2].GetRefCount(), 3 + 2 + 1);
    // The page itself, then chain[1] and chain[2]. The walk ends there, which shows that the state
    // leading from the last page back to the first is the one that was cut.
    EXPECT_THAT(WithPanelPages(*sound), testing::SizeIs(3));
}

TEST_F(PageManagerTest, AssigningAHandleToTheSamePageKeepsIt)
{
    PagePtr page = pages.NewPage(1);
    // The right side is a second handle to the same page. Were the old reference released last or
    // the assignment skipped wrongly, the count could be off; the page must survive here and go
    // only with the final handle.
    page = pages.GetById(1);
    EXPECT_TRUE(pages.Exist(1));
    page = {};
    EXPECT_FALSE(pages.Exist(1));
}

TEST_F(PageManagerTest, CopiesNeedAFreeIdAndLookupsFollowRenumbering)
{
    const PagePtr source = NewPage(courseware, 1);
    source->SetSnapshot("picture");
    // Asking for a taken id returns the existing page, but copying a page onto a taken id gives
    // null, as does copying from an id that does not exist.
    EXPECT_EQ(pages.NewPage(1), source);
    EXPECT_FALSE(pages.NewPage(source.Get()));
    EXPECT_FALSE(pages.CopyPage(1, 1));
    EXPECT_FALSE(pages.CopyPage(9, 0));

    const PagePtr copy = pages.CopyPage(1, 0);
    EXPECT_EQ(copy->GetSnapshot(), "");
    // Layer ids carry over to the copy, so they are distinct within a page but not across pages.
    EXPECT_EQ(copy->GetLayerAt(0)->GetId(), source->GetLayerAt(0)->GetId());
    const int generated = copy->GetId();
    // Renumbering must move the manager's entry too: the page is found under 2 and no longer under
    // its generated id.
    copy->SetId(2);
    EXPECT_EQ(pages.GetById(2), copy);
    EXPECT_FALSE(pages.Exist(generated));
}

TEST_F(PageManagerTest, PanelsThatMultiplyPagesWithoutEndAreCut)
{
    // Each page shows the next one twice, so an unchecked walk would take 2^1000 steps.
    std::vector<PagePtr> chain{NewPage(courseware)};
    while (chain.size() < 1000) {
        // Fetched before the push, because afterwards chain.back() is the new page and the panel
        // would show its own page.
        auto& panel = Add<ElementDynamicPanel>(*chain.back());
        chain.push_back(NewPage(courseware));
        panel.AddPanel("a", chain.back());
        panel.AddPanel("b", chain.back());
    }

    DropUnsoundPanelStates(pages);
    // An assertion that stops the test, so that the resource search below does not run over a
    // chain that is still uncut.
    ASSERT_LT(WithPanelPages(*chain.front()).size(), 40u);
    EXPECT_FALSE(chain.front()->IsResourceUsed("anything", false));
}
