/*
 * Checks which resource ids an element reports as needed, which of them MapNewResource replaces,
 * and what IsResourceUsed answers. The helpers give an element one id, optionally map it from
 * "old" to "new", and collect the result in a set, so order and repeats play no part. The three
 * calls follow different rules, and the cases pin down where they part.
 */
#include "model/elements/all_elements.h"

#include <gtest/gtest.h>

namespace ztc {
namespace {

ResourceIdSet neededBy(const Element& element)
{
    ResourceIdSet ids;
    element.GetResourceList(ids);
    return ids;
}

template <class Kind>
std::unique_ptr<Kind> withResource(const std::string& id)
{
    auto element = std::make_unique<Kind>();
    element->SetResId(id);
    return element;
}

// Returns what the element needs after the mapping: "new" if the kind takes part, "old" if it
// ignores the call.
template <class Kind>
ResourceIdSet afterMapping()
{
    const auto element = withResource<Kind>("old");
    element->MapNewResource("old", "new");
    return neededBy(*element);
}

TEST(ElementResources, OnlyPicturesAreMappedToNewIds)
{
    const ResourceIdSet mapped{"new"};
    const ResourceIdSet kept{"old"};
    EXPECT_EQ(afterMapping<ElementRect>(), mapped);
    EXPECT_EQ(afterMapping<ElementTable>(), mapped);
    EXPECT_EQ(afterMapping<ElementPic>(), mapped);
    EXPECT_EQ(afterMapping<ElementAudio>(), kept);
    EXPECT_EQ(afterMapping<ElementWordpad>(), kept);
    EXPECT_EQ(afterMapping<ElementWhiteBoard>(), kept);

    // A video does both: its media id stays, while the snapshot is a picture and is mapped.
    const auto video = withResource<ElementVideo>("old");
    video->SetSnapshot("old");
    video->MapNewResource("old", "new");
    EXPECT_EQ(video->GetResId(), "old");
    EXPECT_EQ(video->GetSnapshot(), "new");
}

TEST(ElementResources, APictureUsesItsUncroppedSourceButNotItsClip)
{
    const auto picture = withResource<ElementPic>("shown");
    picture->SetOriginResId("old");
    picture->GetClipInfo().resId = "old";
    picture->MapNewResource("old", "new");
    // The clip's id is neither listed nor mapped, so "old" is missing here yet still stored in the
    // clip.
    EXPECT_EQ(neededBy(*picture), (ResourceIdSet{"shown", "new"}));
    EXPECT_EQ(picture->GetClipInfo().resId, "old");
}

TEST(ElementResources, AQuestionUsesEnabledContentAndMediaOptions)
{
    ElementChoiceExercise question;
    question.SetContentAudioRes("audio");
    question.SetContentImageRes("image");
    // The audio is set but never enabled, so it is not needed. The resource of the option inserted
    // as Text does not count either.
    question.SetContentImageResEnabled(true);
    question.AddOption(ChoiceOptionType::Audio)->SetRes("option");
    question.InsertOption(-1, ChoiceOptionType::Text)->SetRes("leftover");
    EXPECT_EQ(neededBy(question), (ResourceIdSet{"image", "option"}));
    EXPECT_FALSE(question.IsResourceUsed("audio"));
}

TEST(ElementResources, BothPronunciationsAreKeptButOnlyTheActiveOneIsNeeded)
{
    ElementOralControl oral;
    oral.SetReferenceText("hello");
    oral.SetSystemPronunciationRes("hello", "system");
    oral.SetCustomPronunciationRes("hello", "custom", "me.mp3");
    EXPECT_FALSE(oral.IsResourceUsed("custom"));
    EXPECT_TRUE(neededBy(oral).empty());

    oral.SetShowPronunciation(true);
    // IsResourceUsed is wider than the list: the system pronunciation counts as used although the
    // custom one takes precedence and is the one listed.
    EXPECT_TRUE(oral.IsResourceUsed("system"));
    EXPECT_EQ(neededBy(oral), ResourceIdSet{"custom"});
}

TEST(ElementResources, APanelListsItsStatesAndItsOwnResources)
{
    const PagePtr page(new Page(1));
    page->SetBackgroundImage("old");
    ElementDynamicPanel panel;
    panel.AddPanel("a", page)->snapshot = "snapshot";
    auto sound = std::make_unique<Effect>(0);
    sound->resId = "sound";
    panel.GetEffects().Add(std::move(sound));

    // The mapping reaches through the panel into the page, whose background is reported as "new".
    // The snapshot and the sound of the panel's own effect are listed beside it.
    panel.MapNewResource("old", "new");
    EXPECT_EQ(neededBy(panel), (ResourceIdSet{"new", "snapshot", "sound"}));
}

TEST(ElementResources, ASummaryAndItsCloneEachOwnTheirGroups)
{
    auto summary = std::make_unique<ElementSummaryControl>();
    summary->GetLearnedGroup()->AddChild(withResource<ElementPic>("cup"));
    summary->GetUnlearnedGroup()->AddChild(withResource<ElementPic>("book"));
    const ElementSummaryControl copy(*summary);
    // The source goes first, so groups shared with the copy would be dangling in the checks below.
    summary.reset();

    EXPECT_EQ(neededBy(copy), (ResourceIdSet{"cup", "book"}));
    EXPECT_EQ(copy.GetLearnedGroup()->GetId(), 1);
    EXPECT_EQ(copy.GetUnlearnedGroup()->GetId(), 2);
    // The two groups are held apart from the ordinary children and do not count as such.
    EXPECT_EQ(copy.GetChildCount(), 0);
}

} // namespace
} // namespace ztc
